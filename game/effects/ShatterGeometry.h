#pragma once
// The screen shatter's geometry, with no scene objects. Coordinates are screen pixels,
// origin at the bottom-left, y up.
//
//   ShatterGenerator   rings of points round the impact joined by spokes into a fan of
//                      triangles and a web of quads (some split in two), clipped to the
//                      screen; every piece comes out as one the physics world takes as
//                      it is (convex, at most 8 corners, no short edges or slivers)
//   SutherlandHodgman  the part of a polygon inside a convex clip polygon
//   Triangulator       ear clipping of a simple polygon into index triangles
#include <glm/ext/vector_double2.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zanshin {

struct Polygon {
  std::vector<glm::vec2> points;  // in order round the outline
  glm::vec2 center{0.0f};         // mean of the points, as built

  Polygon() = default;
  explicit Polygon(std::vector<glm::vec2> pts);
  void CalculateCenter();
  float Area() const;  // unsigned
};

class ShatterGenerator {
 public:
  ShatterGenerator(int width, int height, glm::vec2 origin, int radials, int circles, float jitteryness,
                   float breakQuadsChance);

  float Width, Height;
  glm::vec2 Origin;
  int32_t Radials;
  int32_t Circles;  // rings of points: one more than the rings asked for

  // The generator's own random source; clock-seeded unless seeded here.
  void Seed(uint64_t seed);
  // The world width the whole screen will have in physics (the spawner's PhysicsScale);
  // pieces are made fit for the physics world at that size. 10 unless set.
  void SetPhysicsScale(float worldWidth);
  float physicsScale() const { return physicsScale_; }

  void GenerateShatter();  // radii, points, pieces, clipping, mending
  const std::vector<Polygon>& Polygons() const { return polygons; }
  static float Distance(glm::vec2 p, glm::vec2 p2);
  // Distance(p, p2) < limit.
  static bool NearPoint(glm::vec2 p, glm::vec2 p2, float limit);

  // ---- read-outs (tests, diagnostics)
  const std::vector<float>& Radii() const { return radii; }
  glm::vec2 RadialVertex(int ring, int spoke) const;
  int webPieceCount() const { return webPieces_; }    // fan and web pieces before clipping
  int clipFailures() const { return clipFailures_; }  // pieces the clipper refused
  int merges() const { return merges_; }              // slivers joined to a neighbour
  int splits() const { return splits_; }              // near-flat pieces cut in two
  int dropped() const { return dropped_; }            // crumbs no neighbour could absorb, left out
  int unmended() const { return unmended_; }          // pieces left that physics would not take as they are

 private:
  void GenerateRadii();
  void GenerateRadialVertices();
  void GeneratePolygons();
  void ClipPolygons();
  void MendPolygons();
  double NextRandom();
  glm::vec2 SnapToScreen(glm::dvec2 p) const;

  std::vector<glm::vec2> radialVertices;  // [ring * Radials + spoke]
  std::vector<float> radii;
  std::vector<Polygon> polygons;
  std::mt19937_64 rand;
  float breakQuadsChance;
  float jitteryness;
  float physicsScale_ = 10.0f;
  double farthestCorner_ = 0.0;
  int webPieces_ = 0, clipFailures_ = 0, merges_ = 0, splits_ = 0, dropped_ = 0, unmended_ = 0;
};

class SutherlandHodgman {
 public:
  struct Edge {
    glm::vec2 From, To;
  };
  struct Result {
    std::vector<glm::vec2> points;
    std::string error;  // why clipping failed; empty when it did not
  };

  // The part of `subjectPoly` inside the convex `clipPoly`.
  static Result GetIntersectedPolygon(const std::vector<glm::vec2>& subjectPoly,
                                      const std::vector<glm::vec2>& clipPoly);

  // Which side of the edge's line p lies on: true left, false right, empty on the line.
  static std::optional<bool> IsLeftOf(const Edge& edge, glm::vec2 p);
  // Empty when every point lies on one line.
  static std::optional<bool> IsClockwise(const std::vector<glm::vec2>& polygon);
  static std::vector<Edge> IterateEdgesClockwise(const std::vector<glm::vec2>& polygon);
  static bool IsInside(const Edge& edge, glm::vec2 p);
  // Where the two lines cross; empty when they are parallel.
  static std::optional<glm::vec2> GetIntersect(glm::vec2 line1From, glm::vec2 line1To, glm::vec2 line2From,
                                               glm::vec2 line2To);
  static bool IsNearZero(double v) { return v >= -1e-9 && v <= 1e-9; }
};

class Triangulator {
 public:
  explicit Triangulator(const std::vector<glm::vec2>& points) : vertices(points) {}
  // Vertex indices, three per triangle.
  std::vector<int> Triangulate() const;

 private:
  std::vector<glm::vec2> vertices;
};

}  // namespace zanshin
