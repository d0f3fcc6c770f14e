// Numbers from outside (messages, UI events, scripts, the inspector) reach operations and
// fields through one checked conversion: out of range or not finite is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Value;

class Gauge : public engine::Component {
    JIAKAO_COMPONENT(Gauge)
  public:
    // The starting values of all four members differ from every accepted value in the table, so a
    // value that was taken cannot be confused with one left untouched.
    int score = 7;
    float level = 0.5f;
    int last_int = -1;
    float last_float = -1;
    void TakeInt(int n) { last_int = n; }
    void TakeFloat(float f) { last_float = f; }
};

void Gauge::describe(engine::TypeBuilder<Gauge>& t) {
    t.field("score", &Gauge::score)
        .field("level", &Gauge::level)
        .op("TakeInt", &Gauge::TakeInt, engine::FromOutside)
        .op("TakeFloat", &Gauge::TakeFloat, engine::FromOutside);
}

// Counts the error entries that the log's recent list holds now. Callers compare two counts, so
// errors logged earlier do not matter.
size_t errors(engine::World& w) {
    size_t n = 0;
    for (const engine::LogEvent& e : w.log().recent()) n += e.kind == "error";
    return n;
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
    const char* name;
    bool to_int;  // the int operation and field, else the float ones
    Value given;
    bool taken;
    // Read only for accepted rows; the 0 in refused rows is a filler.
    double stored;  // what the operation got and the field holds when taken
};

// Floats just below 2^31 are 128 apart, so 2147483520 is the last one that fits an int and the
// next is 2^31 itself, one past the largest int. Truncation goes toward zero, so -3.75 gives -3.
const std::vector<Case> kCases = {
    {"an int", true, Value(42), true, 42},
    {"a float in range truncates", true, Value(-3.75f), true, -3},
    {"the largest float below 2^31", true, Value(2147483520.0f), true, 2147483520.0},
    {"2^31 is beyond an int", true, Value(2147483648.0f), false, 0},
    {"1e20", true, Value(1e20f), false, 0},
    {"-1e20", true, Value(-1e20f), false, 0},
    {"NaN to an int", true, Value(kNan), false, 0},
    {"infinity to an int", true, Value(kInf), false, 0},
    {"a text to an int", true, Value(std::string("3")), false, 0},
    {"an int to a float", false, Value(3), true, 3},
    {"a float", false, Value(1e20f), true, 1e20f},
    {"NaN to a float", false, Value(kNan), false, 0},
    {"-infinity to a float", false, Value(-kInf), false, 0},
};

TEST(Reflect, NumbersConvertOnlyWhenFiniteAndInRange) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps values and log entries of one case out of the next.
        engine::World w;
        auto* g = w.create("Meter")->add<Gauge>();
        const double op_before = c.to_int ? g->last_int : g->last_float;
        const double field_before = c.to_int ? g->score : g->level;
        const size_t errors_before = errors(w);

        EXPECT_EQ(w.send_message("Meter", c.to_int ? "TakeInt" : "TakeFloat", c.given), c.taken);
        const double op_after = c.to_int ? g->last_int : g->last_float;
        EXPECT_EQ(op_after, c.taken ? c.stored : op_before);
        // Checked before the field is set, so the count covers the message alone: one error for a
        // refusal, none for an accepted value.
        EXPECT_EQ(errors(w), errors_before + (c.taken ? 0 : 1));

        const engine::FieldInfo* f = g->type().field(c.to_int ? "score" : "level");
        // Writes the field through its type description without a message, and must accept or
        // refuse the same values as the operation did.
        EXPECT_EQ(f->set(*g, c.given), c.taken);
        const double field_after = c.to_int ? g->score : g->level;
        EXPECT_EQ(field_after, c.taken ? c.stored : field_before);
    }
}

TEST(Reflect, ARefusedMessageSaysWhatItRefused) {
    engine::World w;
    w.create("Meter")->add<Gauge>();
    EXPECT_FALSE(w.send_message("Meter", "TakeInt", Value(1e20f)));
    // The refusal has to be the newest log entry, since the text is taken from the end of the
    // list.
    const std::string line = w.log().recent().back().text;
    EXPECT_NE(line.find("TakeInt refused 1e+20"), std::string::npos) << line;
    EXPECT_NE(line.find("int's range"), std::string::npos) << line;
}

}  // namespace
