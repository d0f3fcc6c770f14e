// The scenery models as scenes place them: every committed model reads without a complaint,
// copies share one mesh and its materials, a fence run ends where it is asked to.
#include <gtest/gtest.h>

#include <set>

#include "content/kit/scenery_models.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"

namespace {

using content::kit::Model;
using engine::Object;
using engine::Vec3;
namespace render = engine::render;

// The renderers below `o`.
std::vector<render::MeshRenderer*> renderers(Object* o) {
    std::vector<render::MeshRenderer*> out;
    // The object's own renderer goes first, then each child's subtree in order, so two copies of
    // one model give lists that can be compared index by index.
    if (auto* r = o->get<render::MeshRenderer>()) out.push_back(r);
    for (Object* c : o->children())
        for (auto* r : renderers(c)) out.push_back(r);
    return out;
}

TEST(SceneryModels, EveryModelLoadsAndASecondCopySharesItsMeshAndMaterials) {
    struct Case {
        Model model;
        const char* name;
        bool solid;
    };
    const Case cases[] = {
        {Model::BuildingBlock, "Building", true},
        {Model::BuildingTower, "Building", true},
        {Model::BuildingHouse, "Building", true},
        {Model::ExamOffice, "ExamOffice", true},
        {Model::Stand, "Stand", true},
        {Model::TreeBroad, "Tree", false},
        {Model::TreePine, "Tree", false},
        {Model::Fence, "Fence", false},
        {Model::TrafficCone, "Cone", false},
        {Model::LampPost, "LampPost", true},
    };
    engine::World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* a = content::kit::place_model(w, nullptr, c.model, {1, 0, 2}, 90);
        // The second copy differs in place, turn and scale. Equal meshes below therefore show that
        // the scale of 2 along x is not baked into a mesh of its own.
        Object* b = content::kit::place_model(w, nullptr, c.model, {9, 0, 2}, 0, {2, 1, 1});
        EXPECT_EQ(a->name(), c.name);
        EXPECT_EQ(a->get<engine::BoxCollider>() != nullptr, c.solid);
        const auto ra = renderers(a), rb = renderers(b);
        // An empty list would let the loop below pass without checking anything, and the equal
        // sizes keep rb[i] in range.
        ASSERT_FALSE(ra.empty());
        ASSERT_EQ(ra.size(), rb.size());
        for (size_t i = 0; i < ra.size(); ++i) {
            EXPECT_EQ(ra[i]->mesh, rb[i]->mesh);
            EXPECT_EQ(ra[i]->shared_materials(), rb[i]->shared_materials());
            // Three indices make a triangle. The limit holds for each renderer, not for the whole
            // model.
            EXPECT_LT(ra[i]->mesh->indices.size() / 3, 2000u);  // few triangles a piece
        }
    }
    for (const auto& e : w.log().recent()) EXPECT_NE(e.kind, "error") << e.text;
}

TEST(SceneryModels, AFenceRunIsWholeSectionsFromEndToEndAndTheOfficeCarriesItsName) {
    engine::World w;
    Object* run = content::kit::fence_line(w, nullptr, {0, 0}, {0, 22}, 0);
    // The children are indexed up to 3 below, so a wrong count has to stop the test here.
    ASSERT_EQ(run->children().size(), 4u);  // 22 m: four sections of 5.5 m
    // Mesh addresses go into a set, so four sections that share one mesh leave a single entry.
    std::set<render::Mesh*> meshes;
    for (Object* s : run->children())
        for (auto* r : renderers(s)) meshes.insert(r->mesh.get());
    EXPECT_EQ(meshes.size(), 1u);
    // A section's position is its middle: 5.5 / 2 = 2.75 for the first and 3 × 5.5 + 2.75 = 19.25
    // for the last, whose far end is then at 22.
    EXPECT_NEAR(glm::distance(run->children()[0]->position(), Vec3(0, 0, 2.75f)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(run->children()[3]->position(), Vec3(0, 0, 19.25f)), 0, 1e-4f);

    // The office is placed at the origin with no turn, so the sign's position can be compared with
    // plain office measurements.
    Object* office = content::kit::exam_office(w, nullptr, {0, 0, 0}, 0);
    Object* sign = office->find_child("Sign");
    ASSERT_NE(sign, nullptr);
    const auto* r = sign->get<render::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->shared_material()->texture()->is_placeholder());
    EXPECT_GT(sign->position().y, 5.0f);  // on the board above the roof
    EXPECT_GT(sign->position().z, 4.7f);  // in front of the board
}

}  // namespace
