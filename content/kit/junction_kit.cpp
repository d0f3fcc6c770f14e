#include "content/kit/junction_kit.h"

#include <cmath>

#include <fmt/format.h>

#include "content/kit/signal_heads.h"
#include "engine/physics/colliders.h"
#include "game/course/road_codes.h"
#include "game/course/road_junction_interior.h"
#include "game/course/road_lines.h"
#include "game/course/road_navigation.h"
#include "game/course/road_stop_lines.h"
#include "game/course/road_waiting.h"

namespace content::kit {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

int left_of_arm(int arm) {
    return arm % 4 + 1;
}
int right_of_arm(int arm) {
    return (arm + 2) % 4 + 1;
}
int across_arm(int arm) {
    return (arm + 1) % 4 + 1;
}

namespace {

constexpr float kTall = 2.5f;  // volumes stand from the road to above any car's roof
/// Fixed phase codes of the three-way junction's lines: green on the vehicle lanes, don't
/// walk on the right-turn lanes and crosswalks.
constexpr float kAllowY = 0.21f, kAllowX = 0.5f;

/// The junction in its own axes.
class Frame {
  public:
    Frame(const JunctionSize& s) : s_(s) {}
    const JunctionSize& size() const { return s_; }
    const ArmRoad& road(int arm) const { return arm % 2 == 1 ? s_.through : s_.cross; }
    float half_width(int arm) const { return road(arm).median / 2 + road(arm).lanes * s_.lane; }
    /// How far the box reaches along arm `arm` from the centre.
    float reach(int arm) const { return half_width(arm % 2 == 1 ? 2 : 1) + s_.corner; }
    bool pocket(int arm) const { return road(arm).median >= s_.lane; }
    static Vec2 out(int arm) {
        constexpr Vec2 o[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return o[(arm - 1) & 3];
    }
    /// The right of a car coming in on `arm`.
    static Vec2 right(int arm) {
        const Vec2 in = -out(arm);
        return {in.y, -in.x};
    }
    /// `d` metres out along `arm` from the box's edge, `lateral` metres to the right of a car
    /// coming in.
    Vec2 point(int arm, float d, float lateral) const {
        return out(arm) * (reach(arm) + d) + right(arm) * lateral;
    }
    /// Lateral centre of approach lane `k` (0: the pocket, the median's lane beside lane 1).
    float lane_in(int arm, int k) const { return road(arm).median / 2 + (k - 0.5f) * s_.lane; }
    /// Lateral centre of leaving lane `k`, 1 next to the centre line.
    float lane_out(int arm, int k) const { return -(road(arm).median / 2 + (k - 0.5f) * s_.lane); }
    bool has(int arm) const { return arm != s_.missing; }

  private:
    JunctionSize s_;
};

/// Degrees about +Y of a direction in the junction's axes.
float heading(Vec2 d) {
    return glm::degrees(std::atan2(d.x, d.y));
}

struct Layer {
    engine::World& w;
    Object* root;
    const JunctionLinks& links;
    int count = 0;

    /// A trigger box centred on `at` (junction axes), `size` across and along `along`.
    Object* box(const std::string& name, Vec2 at, Vec2 along, float across, float length) {
        Object* o = w.create(name, root);
        o->set_local_position({at.x, kTall / 2, at.y});
        o->set_local_euler_angles({0, heading(along), 0});
        o->set_layer(links.layer);
        auto* b = o->add<engine::BoxCollider>();
        b->size = {across, kTall, length};
        b->is_trigger = true;
        ++count;
        return o;
    }
};

/// A stop-line family member on `o`, reading `head` (none for the fixed-code member).
template <class Member, class Head = void>
Member* stop_member(Object* o, const JunctionLinks& l, int in, int out, Head* head = nullptr) {
    auto* v = o->add<Member>();
    v->InColl = in;
    v->OutColl = out;
    v->imt3 = l.cockpit;
    v->imt4 = l.examiner;
    if constexpr (!std::is_void_v<Head>)
        v->imtS = head;
    else {
        v->StopLineY = kAllowY;
        v->StopLineX = kAllowX;
    }
    return v;
}

/// The approach lanes of `arm` with their lane codes, from the pocket (when the road has a
/// median) outwards; the last one turns right.
std::vector<std::pair<int, int>> approach_lanes(const Frame& f, int arm) {
    std::vector<std::pair<int, int>> out;  // {lane index (0 pocket), code}
    int unit = 1;
    if (f.pocket(arm)) out.push_back({0, arm * 10 + unit++});
    for (int k = 1; k <= f.road(arm).lanes && unit <= 4; ++k) out.push_back({k, arm * 10 + unit++});
    return out;
}

/// Whether lane code `code` of a three-way junction leads only to the missing arm.
bool to_missing(int arm, int code, const Frame& f, bool right_turn) {
    const int m = f.size().missing;
    if (m == 0) return false;
    const int unit = code % 10;
    if (right_turn) return right_of_arm(arm) == m;
    if (unit == 1) return left_of_arm(arm) == m;  // the left (or left-and-straight) lane
    return across_arm(arm) == m;
}

void lay_waiting(Layer& L, const Frame& f, int arm, int k, int code, const JunctionHeads& h) {
    const JunctionSize& s = f.size();
    const float d = s.stop_line + s.line_depth + s.waiting / 2;
    Object* o = L.box(fmt::format("Waiting{}", code), f.point(arm, d, f.lane_in(arm, k)),
                      -Frame::out(arm), s.lane - 0.4f, s.waiting);
    const JunctionLinks& l = L.links;
    auto wire = [&](auto* v, auto* head, int go) {
        v->imt4 = l.examiner;
        v->imt3 = l.cockpit;
        v->imt = l.car;
        v->imtS = head;
        v->CollName = game::code(game::RoadLine::WaitingPlace);
        v->CollName2 = go;
    };
    using game::WaitingGo;
    if (s.missing != 0) {
        // No member reads the three-way heads: the plain waiting place judges the standstill.
        auto* v = o->add<game::GamjumLinecollider>();
        v->CollName = game::code(game::RoadLine::WaitingPlace);
        v->imt4 = l.examiner;
        v->imt3 = l.cockpit;
        v->imt = l.car;
    } else if (arm == 1 || arm == 3) {
        const int go = k == 0 ? game::code(WaitingGo::LeftArrow) : game::code(WaitingGo::Green);
        wire(o->add<game::GamjumLinecolliderNChk1>(), arm == 1 ? h.arm1 : h.arm3, go);
    } else if (arm == 2) {
        wire(o->add<game::GamjumLinecolliderNChk2>(), h.arm2, game::code(WaitingGo::None));
    } else {
        wire(o->add<game::GamjumLinecolliderNChk3>(), h.arm4, game::code(WaitingGo::None));
    }
}

/// The member judging crosswalk `n`, or a right-turn lane turning over it.
Object* crosswalk_member(Object* o, const JunctionLinks& l, const JunctionHeads& h, int n, int in,
                         bool three_way) {
    if (three_way)
        stop_member<game::StopLinecolliderCrossOut>(o, l, in, 0);
    else if (n == 1)
        stop_member<game::StopLinecolliderIlbanWalk2>(o, l, in, 0, h.walk1);
    else if (n == 2)
        stop_member<game::StopLinecolliderDongSiWalk1>(o, l, in, 0, h.walk2);
    else if (n == 3)
        stop_member<game::StopLinecolliderIlbanWalk>(o, l, in, 0, h.walk3);
    else
        stop_member<game::StopLinecolliderDongSiWalk2>(o, l, in, 0, h.walk4);
    return o;
}

void lay_arm(Layer& L, const Frame& f, int arm, const JunctionHeads& h) {
    const JunctionSize& s = f.size();
    const JunctionLinks& l = L.links;
    const bool three_way = s.missing != 0;
    const Vec2 in = -Frame::out(arm);
    const float hw = f.half_width(arm);
    const auto lanes = approach_lanes(f, arm);
    // Stop lines, one per approach lane, and the waiting places before them.
    for (size_t i = 0; i < lanes.size(); ++i) {
        const auto [k, code] = lanes[i];
        const bool right_turn = i + 1 == lanes.size();
        if (to_missing(arm, code, f, right_turn)) continue;
        Object* o = L.box(fmt::format("StopLine{}", code),
                          f.point(arm, s.stop_line + s.line_depth / 2, f.lane_in(arm, k)), in,
                          s.lane - 0.4f, s.line_depth);
        if (three_way)
            stop_member<game::StopLinecolliderCrossOut>(o, l, code, 0);
        else if (right_turn)
            crosswalk_member(o, l, h, right_of_arm(arm), code, false);
        else if (arm == 1 || arm == 3)
            stop_member<game::StopLinecolliderIlban>(o, l, code, 0, arm == 1 ? h.arm1 : h.arm3);
        else if (arm == 2)
            stop_member<game::StopLinecolliderDongSi1>(o, l, code, 0, h.arm2);
        else
            stop_member<game::StopLinecolliderDongSi2>(o, l, code, 0, h.arm4);
        lay_waiting(L, f, arm, k, code, h);
    }
    // The crosswalk in front of the arm, kerb to kerb.
    const float cw = (s.crosswalk_from + s.crosswalk_to) / 2;
    crosswalk_member(L.box(fmt::format("Crosswalk{}", arm), f.point(arm, cw, 0), in, 2 * hw,
                           s.crosswalk_to - s.crosswalk_from),
                     l, h, arm, arm, three_way);
    // Exit lines on the lanes leaving, beyond the crosswalk.
    for (int k = 1; k <= f.road(arm).lanes; ++k)
        stop_member<game::StopLinecolliderCrossOut>(
            L.box(fmt::format("Exit{}{}", arm, k), f.point(arm, s.exit_at, f.lane_out(arm, k)), in,
                  s.lane - 1, s.line_depth),
            l, 0, arm * 10 + k);
    if (!s.route) return;
    // The route's arm volumes: coming in over the approach lanes, going out inside the box.
    const float median = f.road(arm).median, width = f.road(arm).lanes * s.lane;
    const float from = f.pocket(arm) ? median / 2 - s.lane : 0, to = median / 2 + width;
    auto* a = L.box(fmt::format("CourseIn{}", arm), f.point(arm, s.arm_at, (from + to) / 2), in,
                    to - from, 2)
                  ->add<game::CourseOutCk>();
    a->imt4 = l.examiner;
    a->CollInN = arm;
    auto* b = L.box(fmt::format("CourseOut{}", arm), f.point(arm, -2.5f, -(median / 2 + width / 2)),
                    in, width - 0.4f, 1)
                  ->add<game::CourseOutCk>();
    b->imt4 = l.examiner;
    b->CollOutN = arm;
}

/// The turning path, the guide lines and the right edges inside the box.
void lay_interior(Layer& L, const Frame& f) {
    const JunctionLinks& l = L.links;
    auto interior = [&](Object* o, int code) {
        auto* v = o->add<game::StopLinecollider1>();
        v->InColl = code;
        v->imt4 = l.examiner;
        v->imt3 = l.car;
    };
    const float hx = f.reach(2), hz = f.reach(1);
    interior(L.box("TurningPath", {0, 0}, {0, 1}, 2 * hx, 2 * hz), 0);
    for (int arm = 1; arm <= 4; ++arm) {
        if (!f.has(arm)) continue;
        // A left turn follows the arc of `turn_radius` tangent to the lane it leaves and the
        // lane it enters, and cuts its guide line by turning inside that arc.
        if (const int to = left_of_arm(arm); f.has(to)) {
            const Vec2 h_in = -Frame::out(arm), h_out = Frame::out(to);
            const Vec2 p_in = f.point(arm, 0, f.lane_in(arm, f.pocket(arm) ? 0 : 1));
            const Vec2 p_out = f.point(to, 0, f.lane_out(to, 1));
            auto left = [](Vec2 h) { return Vec2(-h.y, h.x); };
            const Vec2 n_in = left(h_in), n_out = left(h_out);
            const float r = f.size().turn_radius;
            // The centre: r to the left of both lanes' centre lines.
            const float a1 = glm::dot(p_in, n_in) + r, a2 = glm::dot(p_out, n_out) + r;
            const float det = n_in.x * n_out.y - n_in.y * n_out.x;
            const Vec2 centre{(a1 * n_out.y - a2 * n_in.y) / det,
                              (n_in.x * a2 - n_out.x * a1) / det};
            const Vec2 mid = -glm::normalize(n_in + n_out);
            const int code = 110 + to;
            interior(L.box(fmt::format("LeftGuide{}", code), centre + mid * (r - 6),
                           {mid.y, -mid.x}, 0.6f, 5),
                     code);
        }
        // A right turn keeps to the right edge when it comes out in the kerb lane: the edge is
        // the line beside that lane where the turn comes out, which a wide turn crosses.
        const int to = right_of_arm(arm);
        if (f.has(to)) {
            const int n = f.road(to).lanes;
            const float lateral = -(f.road(to).median / 2 + (n - 1) * f.size().lane);
            const int code = 210 + arm;
            interior(L.box(fmt::format("RightEdge{}", code), f.point(to, -4, lateral),
                           -Frame::out(to), 0.6f, 5),
                     code);
        }
    }
}

/// Heads on poles: a vehicle head at the far right corner of each approach facing it, a
/// pedestrian head at the kerb of each crosswalk facing across.
JunctionHeads lay_heads(engine::World& w, Object* root, const Frame& f, const char* name) {
    JunctionHeads h;
    auto vehicle_foot = [&](int arm) {
        const Vec2 p = -Frame::out(arm) * (f.reach(arm) + f.size().crosswalk_to + 1) +
                       Frame::right(arm) * (f.half_width(arm) + 1.2f);
        return Vec3(p.x, 0.15f, p.y);
    };
    auto vehicle = [&]<class Head>(int arm, Head*& out) {
        if (!f.has(arm)) return;
        out = kit::vehicle_signal<Head>(w, root, fmt::format("{}Head{}", name, arm).c_str(),
                                        vehicle_foot(arm), heading(Frame::out(arm)))
                  .head;
    };
    auto walk = [&]<class Head>(int n, Head*& out) {
        if (!f.has(n)) return;
        const float cw = (f.size().crosswalk_from + f.size().crosswalk_to) / 2;
        const float hw = f.half_width(n);
        const Vec2 kerb = f.point(n, cw, hw + 0.6f), far = f.point(n, cw, -hw - 0.6f);
        const Vec2 foot = f.point(n, f.size().crosswalk_to + 0.8f, hw + 1.2f);
        Crossing c{{kerb.x, 0.15f, kerb.y}, {far.x, 0.15f, far.y}};
        out = kit::pedestrian_signal<Head>(w, root, fmt::format("{}Walk{}", name, n).c_str(),
                                           {foot.x, 0.15f, foot.y}, heading(-Frame::right(n)), c)
                  .head;
    };
    if (f.size().missing == 0) {
        vehicle(1, h.arm1);
        vehicle(3, h.arm3);
        vehicle(2, h.arm2);
        vehicle(4, h.arm4);
        walk(1, h.walk1);
        walk(2, h.walk2);
        walk(3, h.walk3);
        walk(4, h.walk4);
        return h;
    }
    // Three-way: the through head over both through arms' lanes, the turn head over the stem.
    const int stem = across_arm(f.size().missing);
    vehicle(stem, h.turn);
    for (int arm : {1, 3}) {
        if (arm == stem || !f.has(arm)) continue;
        game::SignLightAni_3Way_L2* through = nullptr;
        vehicle(arm, through);
        if (!h.through) h.through = through;
    }
    for (int n = 1; n <= 4; ++n) {
        if (!f.has(n)) continue;
        if (n == stem) {
            game::SignWalk_3Way_L* p = nullptr;
            walk(n, p);
            h.walk3way.push_back(p);
        } else {
            game::SignWalk_3Way_L_2* p = nullptr;
            walk(n, p);
            h.walk3way.push_back(p);
        }
    }
    return h;
}

}  // namespace

JunctionVolumes signalled_junction(engine::World& w, Object* parent, const char* name,
                                   const JunctionLinks& links, JunctionPose pose,
                                   const JunctionSize& size) {
    JunctionVolumes out;
    Object* root = w.create(name, parent);
    root->set_position(pose.centre);
    root->set_euler_angles({0, pose.yaw, 0});
    out.root = root;
    const Frame f(size);
    out.heads = lay_heads(w, root, f, name);
    Layer L{w, w.create("Volumes", root), links};
    for (int arm = 1; arm <= 4; ++arm)
        if (f.has(arm)) lay_arm(L, f, arm, out.heads);
    lay_interior(L, f);
    out.volumes = L.count;
    return out;
}

}  // namespace content::kit
