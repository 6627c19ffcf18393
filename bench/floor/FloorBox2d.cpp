// The floor of the physics: a bare Box2D world with BODIES bodies (default 40) stepped
// at 60 Hz for SECONDS of game time (default 120), as the game's world is: a static
// ground, one dynamic body standing on it, and the rest kinematic triggers crossing it
// from the right and coming round again. Prints the CPU milliseconds of the stepping.
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  const int bodies = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 120.0;
  b2World world(b2Vec2(0.0f, -9.81f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(50.0f, 0.5f);
  ground->CreateFixture(&groundBox, 0.0f);

  b2BodyDef playerDef;
  playerDef.type = b2_dynamicBody;
  playerDef.position.Set(-6.0f, 1.5f);
  playerDef.fixedRotation = true;
  b2Body* player = world.CreateBody(&playerDef);
  b2PolygonShape playerBox;
  playerBox.SetAsBox(0.4f, 1.0f);
  player->CreateFixture(&playerBox, 1.0f);

  std::vector<b2Body*> movers;
  for (int i = 0; i < bodies - 2; ++i) {
    b2BodyDef d;
    d.type = b2_kinematicBody;
    d.position.Set(10.0f + static_cast<float>(i % 16), 1.5f + static_cast<float>(i / 16));
    d.linearVelocity.Set(-4.0f - static_cast<float>(i % 3), 0.0f);
    b2Body* b = world.CreateBody(&d);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.9f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    b->CreateFixture(&fd);
    movers.push_back(b);
  }
  const int steps = static_cast<int>(seconds * 60.0);
  long long touching = 0;
  const double t0 = CpuMs();
  for (int s = 0; s < steps; ++s) {
    world.Step(1.0f / 60.0f, 8, 3);
    for (b2Body* b : movers)
      if (b->GetPosition().x < -12.0f) b->SetTransform(b2Vec2(12.0f, b->GetPosition().y), 0.0f);
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
  }
  const double ms = CpuMs() - t0;
  std::printf("bodies %d steps %d cpuMs %.2f realTimeX %.0f touching %lld\n", world.GetBodyCount(), steps, ms,
              seconds * 1000.0 / ms, touching);
  return 0;
}
