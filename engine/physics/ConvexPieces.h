#pragma once
// Private to engine/physics: turns a polygon outline (body space, metres) into convex
// pieces that b2PolygonShape::Set accepts without tripping its assertions: 3 to 8
// vertices, counter-clockwise, no two points within Box2D's welding distance, no
// collinear corners and a clear positive area.
#include <box2d/b2_math.h>

#include <span>
#include <string>
#include <vector>

namespace engine::physics_detail {

struct ConvexPieces {
  std::vector<std::vector<b2Vec2>> pieces;
  std::string problem;  // why the outline was refused; empty when it was not
  int dropped = 0;      // slivers of a good outline too thin to keep
};

ConvexPieces MakeConvexPieces(const std::vector<b2Vec2>& outline);
// The same through every step, without the shortcut for outlines taken as they are
// (which must give what this gives).
ConvexPieces MakeConvexPiecesStepByStep(const std::vector<b2Vec2>& outline);

// Whether MakeConvexPieces would give the outline back as it is (one piece, every
// point kept, nothing refused or dropped): the same tests, building nothing but, when
// `piece` is given, that one piece exactly as MakeConvexPieces makes it.
bool TakenAsIs(std::span<const b2Vec2> outline, std::vector<b2Vec2>* piece = nullptr);

// Cleans one convex candidate in place (welds, hull, drops flat corners); false when
// what is left is no valid Box2D polygon.
bool MakeValidConvex(std::vector<b2Vec2>& piece);

}  // namespace engine::physics_detail
