/*
 * Serves reads from a map in memory and sends each write through a prepared SQLite statement that
 * commits at once. The public methods forward to the Impl, where a write goes to the database
 * first, then to the map, and then to the observer if the commit succeeded. A failed commit is
 * printed and remembered, while the map still takes the change.
 */
#include "engine/store/prefs.h"

#include <fmt/core.h>

#include <cstdio>

#include "engine/store/prefs_impl.h"

namespace engine::store {
namespace {

// SQLite binds a null pointer as NULL; an empty key or text must stay an empty text.
const char* text_data(std::string_view text) {
    // A default-made string_view has a null data pointer, which is the case caught here.
    return text.data() ? text.data() : "";
}

// A text as a scenario script writes it, kept on one line for the event log.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + '"';
}

std::string shown(const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&value)) return quoted(*text);
    return {};
}

}  // namespace

bool Prefs::Impl::commit(sqlite3_stmt* statement) {
    // The statement is null when SQLite could not start even in memory; each write then counts as
    // unsaved.
    if (!statement) return false;
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    // The bindings point into the caller's text without a copy, so they are dropped before that
    // text goes away.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

void Prefs::Impl::report_failure(std::string_view what) {
    // A later successful write does not clear this text.
    last_error = fmt::format("could not save {} to {}: {}", what, path,
                             db ? sqlite3_errmsg(db.get()) : "no database");
    fmt::print(stderr, "prefs: {}; kept for this session only\n", last_error);
}

void Prefs::Impl::notify(const std::string& key, const std::string& shown_value) const {
    if (!observer) return;
    WriteObserver call = observer;  // the observer may replace itself while it runs
    call(key, shown_value);
}

void Prefs::Impl::write(std::string_view key, StoredValue value) {
    sqlite3_stmt* s = upsert.get();
    if (s) {
        sqlite3_bind_text64(s, 1, text_data(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 2, *number);
        } else {
            // The value must be an int or a text here, since std::get throws on the empty
            // alternative. The view stays valid through the commit because the value is moved into
            // the map only afterwards.
            std::string_view text = std::get<std::string>(value);
            sqlite3_bind_text64(s, 2, text_data(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    bool saved = commit(s);
    if (!saved) report_failure(fmt::format("key {}", quoted(key)));
    // Taken before the move below empties the value.
    std::string shown_value = shown(value);
    auto [slot, inserted] = values.insert_or_assign(std::string(key), std::move(value));
    if (saved) notify(slot->first, shown_value);
}

void Prefs::Impl::remove_everything() {
    bool saved = commit(remove_all.get());
    if (!saved) report_failure("the clearing of all keys");
    values.clear();
    if (saved) notify("*", "");
}

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the header only declares Impl, and destroying a unique_ptr needs the
// complete type. A moved-from store has no Impl, so it may only be assigned to or destroyed.
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() = default;

int Prefs::get_int(std::string_view key, int fallback) const {
    auto found = impl_->values.find(key);
    if (found == impl_->values.end()) return fallback;
    const int* number = std::get_if<int>(&found->second);
    // There is no conversion between types: a stored text "12" gives the fallback.
    return number ? *number : fallback;
}

std::string Prefs::get_text(std::string_view key, std::string_view fallback) const {
    auto found = impl_->values.find(key);
    if (found != impl_->values.end()) {
        if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
    }
    return std::string(fallback);
}

bool Prefs::has(std::string_view key) const {
    // Also true for a value of a foreign type, for which both getters return their fallback.
    return impl_->values.contains(key);
}

void Prefs::set_int(std::string_view key, int value) {
    impl_->write(key, value);
}

void Prefs::set_text(std::string_view key, std::string_view value) {
    impl_->write(key, std::string(value));
}

void Prefs::clear_all() {
    impl_->remove_everything();
}

void Prefs::on_write(WriteObserver observer) {
    impl_->observer = std::move(observer);
}

bool Prefs::in_memory() const {
    return impl_->memory;
}

const std::string& Prefs::path() const {
    return impl_->path;
}

const std::string& Prefs::last_error() const {
    return impl_->last_error;
}

}  // namespace engine::store
