#include "game/vehicle/car_measures.h"

namespace game {
namespace {

using H = HandleSprite;
using enum EngineClip;

// Cars 0 and 2 as measured on their bodies; the others' mirrors and flares stand where the
// same rules put them on their own boxes: the rear-view mirror 0.15 m under the box's top
// 0.6 m inside its tail, the side mirrors 0.2 m out from its sides level with its centre
// and 0.48 m behind the driver's eyes, the flares at its corners.
// clang-format off
constexpr CarMeasures kMeasures[kCarCount - 1] = {
    // sprite, clip, box centre (y, z), box size, DownCamera,
    // BackMirror, SideMirrorL, SideMirrorR, flare FL, FR, RL, RR, body kg
    {H::H1, Loop, {0.18f, -0.07f}, {1.6f, 1, 4}, {-0.26f, 0.419f, 0.848f},
     {0, 0.531f, -1.445f}, {-1, 0.18f, 0.37f}, {1, 0.18f, 0.37f},
     {-0.679f, 0.007f, 1.81f}, {0.696f, 0.007f, 1.81f}, {-0.501f, 0.101f, -2.04f}, {0.517f, 0.101f, -2.04f}, 1000},
    {H::H1, Loop, {0.16f, -0.24f}, {1.6f, 1, 4.75f}, {-0.352f, 0.77f, 1.367f},
     {0, 0.51f, -2.015f}, {-1, 0.16f, 0.887f}, {1, 0.16f, 0.887f},
     {-0.69f, -0.01f, 2.015f}, {0.69f, -0.01f, 2.015f}, {-0.51f, 0.08f, -2.585f}, {0.51f, 0.08f, -2.585f}, 1500},
    {H::H3, Loop, {0.88f, -2.88f}, {2.5f, 2.54f, 10.7f}, {-0.4f, 1.72f, 1.16f},
     {0, 1.36f, -6.84f}, {-1.38f, 1, 1.32f}, {1.38f, 1, 1.32f},
     {-1.123f, 0.14f, 2.389f}, {1.144f, 0.135f, 2.356f}, {-0.787f, 0.544f, -8.225f}, {0.793f, 0.544f, -8.265f}, 2400},
    {H::H9, None, {0.03f, 0.13f}, {1.87f, 0.82f, 4.12f}, {-0.26f, 0.305f, 0.97f},
     {0, 0.29f, -1.33f}, {-1.135f, 0.03f, 0.49f}, {1.135f, 0.03f, 0.49f},
     {-0.825f, -0.14f, 2.07f}, {0.825f, -0.14f, 2.07f}, {-0.645f, -0.05f, -1.9f}, {0.645f, -0.05f, -1.9f}, 1400},
    {H::H4, Loop, {0.03f, 0}, {1.6f, 1, 3.37f}, {-0.2f, 0.443f, 0.633f},
     {0, 0.38f, -1.085f}, {-1, 0.03f, 0.153f}, {1, 0.03f, 0.153f},
     {-0.69f, -0.14f, 1.565f}, {0.69f, -0.14f, 1.565f}, {-0.51f, -0.05f, -1.655f}, {0.51f, -0.05f, -1.655f}, 900},
    {H::H5, Loop, {0.03f, 0}, {1.6f, 0.67f, 4.3f}, {-0.283f, 0.195f, 1.237f},
     {0, 0.215f, -1.55f}, {-1, 0.03f, 0.757f}, {1, 0.03f, 0.757f},
     {-0.69f, -0.14f, 2.03f}, {0.69f, -0.14f, 2.03f}, {-0.51f, -0.05f, -2.12f}, {0.51f, -0.05f, -2.12f}, 1350},
    {H::H7, Loop, {0.03f, 0}, {1.82f, 1.07f, 5}, {-0.2f, 0.621f, 1.639f},
     {0, 0.415f, -1.9f}, {-1.11f, 0.03f, 1.159f}, {1.11f, 0.03f, 1.159f},
     {-0.8f, -0.14f, 2.38f}, {0.8f, -0.14f, 2.38f}, {-0.62f, -0.05f, -2.47f}, {0.62f, -0.05f, -2.47f}, 1400},
    {H::H5, None, {0.03f, 0}, {1.6f, 0.67f, 4.3f}, {-0.283f, 0.195f, 1.237f},
     {0, 0.215f, -1.55f}, {-1, 0.03f, 0.757f}, {1, 0.03f, 0.757f},
     {-0.69f, -0.14f, 2.03f}, {0.69f, -0.14f, 2.03f}, {-0.51f, -0.05f, -2.12f}, {0.51f, -0.05f, -2.12f}, 1350},
    {H::H6, Loop, {-0.03f, 0.1f}, {1.6f, 1, 3.99f}, {-0.335f, 0.23f, 0.947f},
     {0, 0.32f, -1.295f}, {-1, -0.03f, 0.467f}, {1, -0.03f, 0.467f},
     {-0.69f, -0.2f, 1.975f}, {0.69f, -0.2f, 1.975f}, {-0.51f, -0.11f, -1.865f}, {0.51f, -0.11f, -1.865f}, 1100},
    {H::H7, Loop, {0.15f, 0}, {1.58f, 1, 4.29f}, {-0.2f, 0.39f, 0.936f},
     {0, 0.5f, -1.545f}, {-0.99f, 0.15f, 0.456f}, {0.99f, 0.15f, 0.456f},
     {-0.68f, -0.02f, 2.025f}, {0.68f, -0.02f, 2.025f}, {-0.5f, 0.07f, -2.115f}, {0.5f, 0.07f, -2.115f}, 1250},
    {H::H8, None, {0.03f, 0.14f}, {1.89f, 0.85f, 4.2f}, {-0.23f, 0.22f, 0.83f},
     {0, 0.305f, -1.36f}, {-1.145f, 0.03f, 0.35f}, {1.145f, 0.03f, 0.35f},
     {-0.835f, -0.14f, 2.12f}, {0.835f, -0.14f, 2.12f}, {-0.655f, -0.05f, -1.93f}, {0.655f, -0.05f, -1.93f}, 1400},
    {H::H8, None, {0.03f, 0.14f}, {1.89f, 0.85f, 4.2f}, {-0.23f, 0.22f, 0.83f},
     {0, 0.305f, -1.36f}, {-1.145f, 0.03f, 0.35f}, {1.145f, 0.03f, 0.35f},
     {-0.835f, -0.14f, 2.12f}, {0.835f, -0.14f, 2.12f}, {-0.655f, -0.05f, -1.93f}, {0.655f, -0.05f, -1.93f}, 1400},
};
// clang-format on
constexpr int kMotorbikeMeasures = 8;  ///< the motorbike's car object dresses as car 8

}  // namespace

engine::Vec3 CarMeasures::box_centre() const {
    return in_car({0, box_centre_m.x, box_centre_m.y});
}

float CarMeasures::frame_height_m() const {
    return kFrameHeight;
}

engine::Vec3 CarMeasures::in_car(engine::Vec3 measured) const {
    return measured + engine::Vec3(0, frame_height_m(), 0);
}

const CarMeasures& car_measures(int car) {
    if (car == kCarCount - 1) return kMeasures[kMotorbikeMeasures];
    return car >= 0 && car < kCarCount - 1 ? kMeasures[car] : kMeasures[0];
}

}  // namespace game
