/*
 * Checks how textures come from image files and from code, and how a path or name leads back to a
 * texture that is still held. The file tests run on a fixture that gives each test its own
 * temporary folder and a world whose log receives the load errors. Counting the error entries
 * before and after a load shows how often a failure was reported. The tests keep their refs alive
 * while they compare, since a name is forgotten once its last ref is gone.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using namespace engine::render;
namespace fs = std::filesystem;

class TextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name is part of the folder name, so tests of this fixture do not share
        // files within a run.
        dir =
            fs::temp_directory_path() /
            ("jiakao_texture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    size_t errors() {
        size_t n = 0;
        for (const auto& e : world.log().recent()) n += e.kind == "error";
        return n;
    }
    fs::path dir;
    engine::World world;
};

TEST_F(TextureTest, UnreadableFilesGiveOneLogLineAndMagenta) {
    const std::string damaged = (dir / "damaged.png").string();
    std::ofstream(damaged) << "\x89PNG\r\n\x1a\n this is not the rest of a picture";
    const std::string empty = (dir / "empty.png").string();
    // Creates a file of zero bytes and closes it at once. The braces matter: with parentheses the
    // line would declare a variable called empty.
    std::ofstream{empty};
    const std::string missing = (dir / "missing.png").string();

    size_t before = errors();
    for (const std::string& path : {missing, damaged, empty}) {
        SCOPED_TRACE(path);
        TextureRef t = load_texture(path, world.log());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->is_placeholder());
        EXPECT_EQ(t->pixel(0, 0), kPlaceholderColor);
        EXPECT_EQ(errors(), before + 1);
        EXPECT_NE(world.log().recent().back().text.find(path), std::string::npos);
        // Asking again while the stand-in is alive says nothing more.
        EXPECT_EQ(load_texture(path, world.log()), t);
        EXPECT_EQ(errors(), before + 1);
        before = errors();
    }
}

TEST_F(TextureTest, PngLoadsWithTheTopRowFirstAndIsShared) {
    // 2 × 2: red, green on top; blue, white below.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::string path = (dir / "quad.png").string();
    // The last argument is the length of a row in bytes: 2 pixels of 4 channels make 8.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));

    TextureRef t = load_texture(path, world.log());
    EXPECT_FALSE(t->is_placeholder());
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->pixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t->pixel(1, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(t->pixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_NEAR(t->pixel(1, 1).a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(load_texture(path, world.log()), t);
    EXPECT_EQ(find_texture(path), t);
    EXPECT_EQ(errors(), 0u);
}

TEST(Texture, MadeInCode) {
    // The 2 counts squares along a side, not pixels. 8 / 2 gives squares of 4 pixels, so (4, 0)
    // lies in a dark one and (4, 4) in a light one again.
    TextureRef c = checker_texture("checker", 8, 8, Color(1), Color(0, 0, 0, 1), 2);
    EXPECT_EQ(c->pixel(0, 0), Color(1));
    EXPECT_EQ(c->pixel(4, 0), Color(0, 0, 0, 1));
    EXPECT_EQ(c->pixel(4, 4), Color(1));

    TextureRef s = solid_texture("grey", 3, 2, Color(0.5f, 0.5f, 0.5f, 1));
    const uint64_t v = s->version();
    // 3 × 3 pixels of 4 bytes need 36 bytes; 24 would fit only the present 3 × 2.
    EXPECT_FALSE(s->set_pixels(3, 3, std::vector<uint8_t>(24)));  // size does not match
    EXPECT_EQ(s->version(), v);
    EXPECT_TRUE(s->set_pixels(1, 1, {1, 2, 3, 4}));
    EXPECT_GT(s->version(), v) << "the renderer uploads again";
    EXPECT_EQ(s->pixel(5, 5), Color(0)) << "outside reads as transparent black";

    TextureRef rt = render_target("Texturev1", 128, 64);
    EXPECT_TRUE(rt->is_render_target());
    EXPECT_TRUE(rt->pixels().empty());
    EXPECT_EQ(find_texture("Texturev1"), rt);
    EXPECT_FALSE(rt->set_pixels(1, 1, {0, 0, 0, 0}));
    // This was the last ref, so the lookup by name must not keep the target alive itself.
    rt.reset();
    EXPECT_EQ(find_texture("Texturev1"), nullptr) << "lives only while held";
}

}  // namespace
