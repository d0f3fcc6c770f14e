/*
 * Checks that values come back from the store exactly as written, whether it lives in a file or in
 * memory. One table of awkward keys and values feeds a writer and a checker that several tests
 * share. Tests of durability close the store at the end of an inner block and open the same path
 * again, so what they read has come from the file. Others cover fallbacks, a key that changes its
 * type, clearing, and the observer that hears of writes.
 */
#include <climits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/prefs.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using engine::store::Prefs;
using Value = std::variant<int, std::string>;

// Keys and values that a store building SQL from text, or trimming at NUL, would mangle.
const std::vector<std::pair<std::string, Value>> kAwkward = {
    {"carnum", 1},
    {"", INT_MIN},
    {"max", INT_MAX},
    {"it's", -1},
    {"say \"hi\"", 0},
    {"'; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
    {"%_?*[]", std::string("")},
    {"科目二成绩", std::string("张三 李四")},
    {"line\nbreak", std::string("tab\there")},
    {std::string("nul\0key", 7), std::string("nul\0value", 9)},
};

// The type held by the variant picks the setter, so each key is stored as a number or as a text.
void write_all(Prefs& prefs) {
    for (const auto& [key, value] : kAwkward) {
        if (const int* number = std::get_if<int>(&value)) {
            prefs.set_int(key, *number);
        } else {
            prefs.set_text(key, std::get<std::string>(value));
        }
    }
}

// The fallbacks 12345 and "fallback" are not values in the table, so a missing key cannot pass for
// a stored one. This also tells a stored empty text from an absent key.
void expect_all(const Prefs& prefs) {
    for (const auto& [key, value] : kAwkward) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs.has(key));
        if (const int* number = std::get_if<int>(&value)) {
            EXPECT_EQ(prefs.get_int(key, 12345), *number);
        } else {
            EXPECT_EQ(prefs.get_text(key, "fallback"), std::get<std::string>(value));
        }
    }
}

using PrefsValues = StoreTest;

TEST_F(PrefsValues, AwkwardKeysAndValuesPersistAcrossReopen) {
    // Neither folder exists yet in the fresh test folder, so opening has to create both.
    const std::string path = file("nested/folders/prefs.sqlite3");
    {
        auto opened = Prefs::open(path);
        EXPECT_EQ(opened.message, "");
        EXPECT_FALSE(opened.prefs.in_memory());
        write_all(opened.prefs);
        expect_all(opened.prefs);
    }
    auto reopened = Prefs::open(path);
    EXPECT_EQ(reopened.message, "");
    expect_all(reopened.prefs);
}

TEST_F(PrefsValues, MemoryStoreHoldsTheSameValues) {
    auto opened = Prefs::open(":memory:");
    EXPECT_EQ(opened.message, "");
    EXPECT_TRUE(opened.prefs.in_memory());
    write_all(opened.prefs);
    expect_all(opened.prefs);
}

TEST_F(PrefsValues, AbsentKeysAndOtherTypesReadAsFallback) {
    auto [prefs, message, moved_to] = Prefs::open(file("prefs.sqlite3"));
    prefs.set_int("number", 5);
    prefs.set_text("digits", "7");
    // The text "7" is not converted to a number: a read of the other type gives the fallback, just
    // as for an absent key.
    EXPECT_EQ(prefs.get_int("digits", -3), -3);
    EXPECT_EQ(prefs.get_text("number", "none"), "none");
    EXPECT_EQ(prefs.get_int("absent"), 0);
    EXPECT_EQ(prefs.get_int("absent", 42), 42);
    EXPECT_EQ(prefs.get_text("absent", "x"), "x");
    EXPECT_FALSE(prefs.has("absent"));
}

TEST_F(PrefsValues, RewritingAKeyChangesItsTypeDurably) {
    const std::string path = file("prefs.sqlite3");
    {
        auto opened = Prefs::open(path);
        opened.prefs.set_int("mode", 2);
        opened.prefs.set_text("mode", "night");
    }
    auto reopened = Prefs::open(path);
    // The text has replaced the number under this key, so asking for a number yields the fallback
    // -1 and not the old 2.
    EXPECT_EQ(reopened.prefs.get_int("mode", -1), -1);
    EXPECT_EQ(reopened.prefs.get_text("mode"), "night");
}

TEST_F(PrefsValues, ClearAllRemovesEveryKeyDurably) {
    const std::string path = file("prefs.sqlite3");
    {
        auto opened = Prefs::open(path);
        write_all(opened.prefs);
        opened.prefs.clear_all();
        EXPECT_FALSE(opened.prefs.has("carnum"));
        // Written after the clearing, so it must survive the reopening while the earlier keys stay
        // gone.
        opened.prefs.set_int("after", 9);
    }
    auto reopened = Prefs::open(path);
    for (const auto& entry : kAwkward) EXPECT_FALSE(reopened.prefs.has(entry.first));
    EXPECT_EQ(reopened.prefs.get_int("after"), 9);
}

TEST_F(PrefsValues, ObserverHearsEachWriteAsAScriptWouldWriteIt) {
    auto opened = Prefs::open(file("prefs.sqlite3"));
    std::vector<std::pair<std::string, std::string>> heard;
    opened.prefs.on_write([&](const std::string& key, const std::string& shown) {
        heard.emplace_back(key, shown);
        EXPECT_TRUE(key == "*" || opened.prefs.has(key));  // already readable when heard
    });
    opened.prefs.set_int("carnum", -3);
    opened.prefs.set_text("name", "李 \"四\"\n");
    opened.prefs.clear_all();
    // Numbers are heard bare, texts in quotes with inner quotes and the line break escaped.
    // Clearing is heard once, as the key * with an empty value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"carnum", "-3"}, {"name", R"("李 \"四\"\n")"}, {"*", ""}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace store_test
