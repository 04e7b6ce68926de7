// Render models: shared and instanced materials, editable meshes, particle playback, cameras.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/app/app_services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

TEST(ColorTest, FromHsvCoversTheWheelWrapsHueAndClampsTheRest) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float h, s, v;
    Color want;
  };
  // The later rows hold the edge cases. Hue wraps, so -120 becomes 240 (blue) and 720 becomes 0
  // (red). Saturation 2 and value -1 are clamped, and value 0 is black whatever the hue. A NaN
  // saturation has to act as 0, since value 1 then gives white.
  for (const Case& c :
       {Case{0, 1, 1, Color::red}, Case{60, 1, 1, {1, 1, 0, 1}}, Case{120, 1, 1, Color::green},
        Case{180, 1, 1, Color::cyan}, Case{240, 1, 1, Color::blue}, Case{300, 1, 1, Color::magenta},
        Case{-120, 1, 1, Color::blue}, Case{720, 1, 1, Color::red}, Case{30, 0, 0.5f, Color::gray},
        Case{90, 2, -1, Color::black}, Case{nan, nan, 1, Color::white}}) {
    EXPECT_TRUE(Color::fromHsv(c.h, c.s, c.v).approximately(c.want))
        << c.h << " " << c.s << " " << c.v << " gave " << Color::fromHsv(c.h, c.s, c.v).describe();
  }
  // Alpha passes through untouched by the conversion.
  EXPECT_FLOAT_EQ(Color::fromHsv(10, 1, 1, 0.25f).a, 0.25f);
}

TEST(ColorTest, ToHsvReadsBackWhatFromHsvMade) {
  // The hues stop at 359 because 360 would read back as 0. Saturation and value stay above zero
  // because the hue cannot be recovered from a grey or from black.
  for (float h : {0.0f, 30.0f, 119.0f, 200.0f, 300.0f, 359.0f})
    for (float s : {0.2f, 1.0f})
      for (float v : {0.3f, 1.0f}) {
        const Color::Hsv back = Color::fromHsv(h, s, v).toHsv();
        EXPECT_NEAR(back.hueDegrees, h, 0.05f) << h << " " << s << " " << v;
        EXPECT_NEAR(back.saturation, s, 1e-5f);
        EXPECT_NEAR(back.value, v, 1e-5f);
      }
  // Greys and black have no hue; channels past 0..1 are clamped first.
  EXPECT_EQ(Color::gray.toHsv().saturation, 0);
  EXPECT_EQ(Color::black.toHsv().value, 0);
  // The red channel 2 is clamped to 1 before conversion, so the value reads 1 and not 2.
  EXPECT_NEAR((Color{2, 0, 0, 1}).toHsv().value, 1, 1e-6f);
}

TEST(MaterialTest, SharedUntilARendererAsksForItsOwnCopy) {
  World world;
  MaterialPtr body = makeMaterial("Body", Color::red);
  // These properties are set before the copy is made, so that the test can check further down that
  // the copy carries them.
  body->setColor("_Emission", Color::black);
  body->setFloat("_Rotation", 45);
  body->setTexture("_MainTex", Texture{"car_1", 512, 512});
  MeshRenderer& a = world.createObject("A").addComponent<MeshRenderer>();
  MeshRenderer& b = world.createObject("B").addComponent<MeshRenderer>();
  a.setSharedMaterial(body);
  b.setSharedMaterial(body);

  a.sharedMaterial()->setColor(Color::green);
  EXPECT_EQ(b.sharedMaterial()->color(), Color::green) << "the shared material is one object";

  // The first call to material() gives this renderer its own copy, so the edits below reach
  // neither body nor renderer b. Going through sharedMaterial(), as above, changes the object for
  // every renderer that uses it.
  Material& own = a.material();
  own.setColor(Color::blue);
  own.setMainTextureOffset({0.5f, 0});
  EXPECT_EQ(&own, &a.material()) << "the copy is made once";
  EXPECT_EQ(own.name, "Body (Instance)");
  EXPECT_EQ(b.sharedMaterial()->color(), Color::green);
  EXPECT_EQ(body->mainTextureOffset(), Vec2(0, 0));
  EXPECT_EQ(own.getFloat("_Rotation"), 45) << "the copy keeps every property";
  EXPECT_EQ(own.mainTexture().name, "car_1");
  EXPECT_EQ(own.getColor("_Emission"), Color::black);

  a.setSharedMaterial(body);  // a shared material put back ends the instance
  EXPECT_EQ(a.sharedMaterial(), body);
}

TEST(MaterialTest, UnsetPropertiesReadNeutralValues) {
  Material m("Plain");
  EXPECT_EQ(m.color(), Color::white);
  EXPECT_EQ(m.getFloat("_Glossiness"), 0);
  EXPECT_FALSE(m.mainTexture());
  EXPECT_EQ(m.mainTextureScale(), Vec2(1, 1));
  // The colour was read above as white, but reading a default does not create the property.
  EXPECT_FALSE(m.hasProperty("_Color"));
  m.enableKeyword("_EMISSION");
  m.disableKeyword("_EMISSION");
  EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));
}

TEST(MaterialSlotsTest, EachSlotIsReplacedOnItsOwn) {
  World world;
  MeshRenderer& r = world.createObject("Wheel").addComponent<MeshRenderer>();
  MaterialPtr rim = makeMaterial("Rim"), tyre = makeMaterial("Tyre"), gold = makeMaterial("Gold");
  r.setSharedMaterials({rim, tyre});
  r.setSharedMaterial(1, gold);
  // Slot 3 lies past the end of a two-slot list. The list grows to four and slot 2 is left null.
  r.setSharedMaterial(3, tyre);
  ASSERT_EQ(r.materialCount(), 4u);
  EXPECT_EQ(r.sharedMaterials()[0], rim);
  EXPECT_EQ(r.sharedMaterials()[1], gold);
  EXPECT_EQ(r.sharedMaterials()[2], nullptr);
  // Asking for materials() makes a copy for every slot, so no entry is the shared object any more.
  // The null slot 2 gets an instance of a default material, which spares callers a null check.
  const auto& own = r.materials();
  EXPECT_NE(own[0], rim);
  EXPECT_EQ(own[1]->name, "Gold (Instance)");
  EXPECT_EQ(own[2]->name, "Default (Instance)");
}

TEST(MeshTest, BoundsFollowEditedVerticesWhenRecalculated) {
  World world;
  MeshPtr shared = Mesh::box({2, 2, 2});
  MeshFilter& a = world.createObject("Ship").addComponent<MeshFilter>();
  MeshFilter& b = world.createObject("Other").addComponent<MeshFilter>();
  a.sharedMesh = shared;
  b.sharedMesh = shared;
  EXPECT_EQ(shared->bounds().extents, Vec3(1, 1, 1));

  // mesh() gives this filter its own copy, so the edit leaves the shared mesh and the other filter
  // alone.
  Mesh& dented = a.mesh();
  std::vector<Vec3> v = dented.vertices();
  // Only one corner moves, out to x = 3. The box then spans -1 to 3 in x, which puts its centre at
  // (-1 + 3) / 2 = 1.
  v[0] = {3, -1, -1};
  dented.setVertices(v);
  EXPECT_EQ(dented.bounds().max().x, 1) << "bounds change only when recalculated";
  dented.recalculateBounds();
  EXPECT_FLOAT_EQ(dented.bounds().max().x, 3);
  EXPECT_FLOAT_EQ(dented.bounds().center.x, 1);
  EXPECT_EQ(shared->vertices()[0], Mesh::box({2, 2, 2})->vertices()[0])
      << "the other object's mesh is untouched";
  EXPECT_EQ(b.sharedMesh, shared);
}

TEST(MeshTest, RecalculatedNormalsPointOutOfTheBox) {
  MeshPtr box = Mesh::box();
  const std::vector<Vec3> given = box->normals();
  box->recalculateNormals();
  ASSERT_EQ(box->normals().size(), given.size());
  // The dot product of two unit vectors is 1 only when they point the same way. A normal turned
  // inwards would give -1.
  for (std::size_t i = 0; i < given.size(); ++i)
    EXPECT_NEAR(glm::dot(box->normals()[i], given[i]), 1, 1e-5f) << i;
}

struct ParticleTest : ::testing::Test {
  World world;
  GameObject& root = world.createObject("Exhaust");
  // Plain pointers to components that belong to the world's objects. They are null until SetUp has
  // run.
  ParticleSystem* main = nullptr;
  ParticleSystem* child = nullptr;
  void SetUp() override {
    world.build([&] {
      main = &root.addComponent<ParticleSystem>();
      child = &world.createObject("Sparks", &root).addComponent<ParticleSystem>();
      for (ParticleSystem* ps : {main, child}) {
        ps->playOnAwake = false;
        ps->loop = false;
        // With one second of emission and particles that live half a second, a single playback
        // lasts 1.5 seconds. The times in the tests below depend on this sum.
        ps->duration = 1;
        ps->startLifetime = 0.5f;
      }
    });
  }
};

TEST_F(ParticleTest, PlayAndStopReachChildrenUnlessAskedNotTo) {
  main->play();
  EXPECT_TRUE(main->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  // The argument false keeps the stop from reaching the child. Stopping ends emission only, so the
  // system is no longer playing but still alive.
  main->stop(false);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(main->isAlive()) << "particles already out live on";
  EXPECT_TRUE(child->isPlaying());
  // Without an argument the pause does reach the child. The play(false) that follows resumes the
  // parent alone and leaves the child paused.
  main->pause();
  EXPECT_TRUE(child->isPaused());
  main->play(false);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleTest, ANonLoopingSystemPlaysItsDurationPlusLifetimeInGameTime) {
  main->play(false);
  // 1.4 seconds lies between the end of emission at 1 and the end of the last particle at 1.5, so
  // the system is playing but no longer emitting.
  world.runSeconds(1.4f);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FALSE(main->isEmitting()) << "emission ends after the duration";
  // If the frozen second counted, playback would stand at 2.4 seconds and be over. Only the
  // further 0.2 seconds take it to 1.6, past the end.
  world.time().setTimeScale(0);
  world.runSeconds(1);
  EXPECT_TRUE(main->isPlaying()) << "frozen at time scale 0";
  world.time().setTimeScale(1);
  world.runSeconds(0.2f);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(main->isStopped());

  main->loop = true;
  main->play(false);
  world.runSeconds(5);
  EXPECT_TRUE(main->isPlaying());
  // The two play calls make the count 2. Five seconds of looping pass the duration several times
  // without adding to it.
  EXPECT_EQ(main->playCount(), 2);
}

TEST_F(ParticleTest, PlayOnAwakeRestartsWhenTheObjectComesBack) {
  main->playOnAwake = true;
  // The child goes inactive and comes back along with its parent, but its own playOnAwake is off.
  // Its staying silent shows that the automatic start does not spread as play() does.
  root.setActive(false);
  EXPECT_FALSE(main->isPlaying());
  root.setActive(true);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FALSE(child->isPlaying());
}

TEST(CameraTest, MainCameraAndScreenRays) {
  World world;
  world.app().screenWidth = 800;
  world.app().screenHeight = 400;
  GameObject& other = world.createObject("UICamera");
  other.addComponent<Camera>();
  // A camera exists at this point but has no tag, so the lookup gives null and callers have to
  // allow for that.
  EXPECT_EQ(Camera::main(world), nullptr) << "only a camera tagged MainCamera is the main one";
  GameObject& object = world.createObject("Main Camera");
  object.setTag("MainCamera");
  Camera& camera = object.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &camera);
  EXPECT_FLOAT_EQ(camera.aspect(), 2);

  object.transform().setPosition({0, 1, -10});
  // The middle of the 800 by 400 screen looks straight along positive z. The ray starts on the
  // near plane and not at the camera, hence the added nearClipPlane.
  const Ray centre = camera.screenPointToRay({400, 200, 0});
  EXPECT_NEAR(glm::length(centre.direction - Vec3(0, 0, 1)), 0, 1e-5f);
  EXPECT_NEAR(centre.origin.z, -10 + camera.nearClipPlane, 1e-5f);

  // A point 10 units ahead at the top edge sits tan(30°) · 10 above the axis.
  const Vec3 top = camera.screenToWorldPoint({400, 400, 10});
  // The camera stands at height 1, so the result is about 1 + 5.77 = 6.77. The z of the screen
  // point is the distance ahead of the camera, and the trip back must return it as 10.
  EXPECT_NEAR(top.y, 1 + std::tan(glm::radians(30.0f)) * 10, 1e-4f);
  const Vec3 back = camera.worldToScreenPoint(top);
  EXPECT_NEAR(back.x, 400, 1e-3f);
  EXPECT_NEAR(back.y, 400, 1e-3f);
  EXPECT_NEAR(back.z, 10, 1e-4f);

  // A disabled camera keeps its tag but no longer counts as the main one.
  camera.setEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(ColorTest, LerpClampsItsFactor) {
  EXPECT_EQ(Color::lerp(Color::black, Color::white, 2), Color::white);
  EXPECT_EQ(Color::lerp(Color::black, Color::white, -1), Color::black);
  EXPECT_TRUE(Color::lerp(Color::red, Color::green, 0.5f).approximately({0.5f, 0.5f, 0, 1}));
  // Bytes are divided by 255, so an alpha of 51 becomes 0.2.
  EXPECT_TRUE(Color::fromBytes(255, 0, 0, 51).approximately({1, 0, 0, 0.2f}));
}

TEST(RenderSettingsTest, OnePerWorld) {
  World world;
  renderSettings(world).skybox = makeMaterial("Sky_Venus");
  // Each call has to return the same settings object for this world, or the value written here
  // would be lost by the next read. The second world still shows the defaults, a null skybox and a
  // strength of 1.
  renderSettings(world).flareStrength = 0.3f;
  EXPECT_EQ(renderSettings(world).skybox->name, "Sky_Venus");
  World fresh;
  EXPECT_EQ(renderSettings(fresh).skybox, nullptr);
  EXPECT_FLOAT_EQ(renderSettings(fresh).flareStrength, 1);
}

}  // namespace
