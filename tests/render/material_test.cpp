/*
 * Checks who shares a material and how its properties and shader behave. Renderers made from one
 * material see each other's changes through shared_material(), until material() gives the asking
 * renderer a copy of its own. The later tests use materials without a renderer, reading properties
 * back by name, and then query the table of shaders that materials refer to by name.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::render;

class MaterialTest : public ::testing::Test {
  protected:
    MeshRenderer* renderer(const char* name, MaterialRef m) {
        return world.create(name)->add<MeshRenderer>(box_mesh(), std::move(m));
    }
    engine::World world;
};

TEST_F(MaterialTest, SharedMaterialChangesEveryUser) {
    auto lamp = make_material(Color(1), nullptr, "Unlit", "lamp");
    MeshRenderer* a = renderer("a", lamp);
    MeshRenderer* b = renderer("b", lamp);
    a->shared_material()->set_texture_offset({0, 0.345f});
    EXPECT_EQ(b->shared_material()->texture_offset(), Vec2(0, 0.345f));
    EXPECT_EQ(a->shared_material(), b->shared_material());
}

TEST_F(MaterialTest, OwnMaterialIsCopiedOnceAndKeptApart) {
    auto paint = make_material(Color(1, 0, 0, 1));
    MeshRenderer* a = renderer("a", paint);
    MeshRenderer* b = renderer("b", paint);

    MaterialRef own = a->material();
    EXPECT_NE(own, paint);
    EXPECT_EQ(a->material(), own) << "asking again gives the same copy";
    // Asking for an own copy also installs it in the slot, so shared_material() no longer returns
    // the original on this renderer.
    EXPECT_EQ(a->shared_material(), own);
    EXPECT_EQ(own->color(), Color(1, 0, 0, 1)) << "the copy starts from the shared one";

    own->set_color(Color(0, 0, 1, 1));
    // Both sides are changed after the split, which shows that neither the copy nor the original
    // follows the other.
    paint->set_color(Color(0, 1, 0, 1));
    EXPECT_EQ(a->shared_material()->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(b->shared_material()->color(), Color(0, 1, 0, 1));

    // Installing a shared material again drops the copy; the next ask copies afresh.
    a->set_shared_material(paint);
    EXPECT_EQ(a->shared_material(), paint);
    // Dropping the copy is final: material() makes a new one from paint and does not bring the old
    // blue one back.
    EXPECT_NE(a->material(), paint);
}

TEST_F(MaterialTest, CopiedObjectSharesUntilItAsksForItsOwn) {
    auto paint = make_material(Color(1));
    MeshRenderer* a = renderer("car", paint);
    a->material()->set_color(Color(0.5f));
    engine::Object* clone = world.instantiate(a->object());
    auto* c = clone->get<MeshRenderer>();
    ASSERT_NE(c, nullptr);
    // The clone shares the material a uses at that moment, which is a's grey copy and not the
    // original paint.
    EXPECT_EQ(c->shared_material(), a->shared_material());
    EXPECT_NE(c->material(), a->shared_material());
    EXPECT_EQ(c->material()->color(), Color(0.5f));
}

// Reading a slot past the end gives null and adds nothing, while material() extends the list up to
// that slot and fills it with a Standard material. Slots in between stay as they were, here a null
// slot 0.
TEST_F(MaterialTest, SlotsBeyondTheListAreMadeOnDemand) {
    MeshRenderer* r = renderer("r", nullptr);
    EXPECT_EQ(r->shared_material(1), nullptr);
    MaterialRef second = r->material(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(r->material_count(), 2u);
    EXPECT_EQ(r->shared_material(0), nullptr);
    EXPECT_EQ(second->shader(), "Standard");
}

TEST(Material, PropertiesReadBackExactly) {
    Material m("Waves");
    m.set_texture_offset("_MainTex", {0.35f, 0.78f});
    m.set_texture_scale("_Cutout", {1, 0.4f});
    m.set_float("_Glow", 0.56f);
    engine::Mat4 mx(2);
    m.set_matrix("_WavesBaseMatrix", mx);
    // Without a name, the texture calls mean "_MainTex", so this reads the offset set above.
    EXPECT_EQ(m.texture_offset().y, 0.78f);
    EXPECT_EQ(m.texture_scale("_Cutout"), Vec2(1, 0.4f));
    // Writing only a texture's scale leaves its offset at the neutral zero.
    EXPECT_EQ(m.texture_offset("_Cutout"), Vec2(0));
    EXPECT_EQ(m.get_float("_Glow"), 0.56f);
    EXPECT_EQ(m.matrix("_WavesBaseMatrix"), mx);
    EXPECT_EQ(m.color(), Color(1)) << "a new material is white";

    // Missing properties read as neutral values and are not added by reading.
    EXPECT_EQ(m.get_float("_Missing"), 0.0f);
    EXPECT_EQ(m.texture_scale("_Missing"), Vec2(1));
    EXPECT_EQ(m.matrix("_Missing"), engine::Mat4(1));
    EXPECT_FALSE(m.has("_Missing"));

    // A property keeps the kind it was last written as.
    m.set_float("_Color", 2);
    // The float has replaced the colour, so reading it as a colour gives Color(0), neither the
    // earlier white nor the number 2.
    EXPECT_EQ(m.color(), Color(0));
    EXPECT_EQ(m.get_float("_Color"), 2.0f);
}

TEST(Shader, SupportCanBeQueriedAndWithdrawn) {
    EXPECT_TRUE(shader_supported("Standard"));
    EXPECT_FALSE(shader_supported("NoSuchShader"));
    Material m("NoSuchShader");
    // A material may name a shader that does not exist; it is still created and simply reports it
    // as unsupported.
    EXPECT_FALSE(m.shader_supported());

    // Shaders are registered by name outside any world or material, so the test uses a name of its
    // own and turns support back on before it ends.
    add_shader({"TestWaves", false, Blend::Alpha, false, "vec4 surface() { return _Color; }"});
    EXPECT_TRUE(shader_supported("TestWaves"));
    // Withdrawing support keeps the shader registered, which is why it can be switched on again
    // without another add_shader().
    set_shader_supported("TestWaves", false);
    EXPECT_FALSE(shader_supported("TestWaves"));
    set_shader_supported("TestWaves", true);
    EXPECT_TRUE(shader_supported("TestWaves"));
}

}  // namespace
