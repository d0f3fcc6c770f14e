#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::store {

struct OpenResult;

/// Called after a write is committed: the key ("*" for clear_all) and the value as a scenario
/// script writes it (an integer in decimal, a text in double quotes, "" for clear_all).
using WriteObserver = std::function<void(const std::string& key, const std::string& shown_value)>;

/// Persistent preferences: 32-bit integers and texts under text keys, one SQLite file.
/// Every write is committed before it returns; reads come from an in-memory copy, so one
/// process should own the file while the store is open. Move-only; closes the file on
/// destruction.
class Prefs {
  public:
    /// Opens or creates the store at `path` (":memory:" for a store that is never saved).
    /// Never throws for a bad file: a damaged or foreign file is moved aside and a fresh store
    /// is started; a path that cannot be used at all gives an in-memory store. Either way the
    /// result's message says what happened.
    static OpenResult open(const std::string& path);

    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;
    ~Prefs();

    /// The integer under `key`; `fallback` when absent or holding a text.
    int get_int(std::string_view key, int fallback = 0) const;
    void set_int(std::string_view key, int value);
    /// The text under `key`; `fallback` when absent or holding an integer.
    std::string get_text(std::string_view key, std::string_view fallback = "") const;
    void set_text(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    /// Removes every key.
    void clear_all();

    /// Replaces the write observer (an empty function removes it); lives as long as the store.
    void on_write(WriteObserver observer);

    /// True when nothing is saved to disk (":memory:" or a fallback after a failed open).
    bool in_memory() const;
    /// The file in use, or ":memory:".
    const std::string& path() const;
    /// Why the most recent failed write could not be saved (its value is still kept for this
    /// session); empty while every write has been committed.
    const std::string& last_error() const;

    struct Impl;

  private:
    explicit Prefs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct OpenResult {
    Prefs prefs;
    /// One line for the player when the file was moved aside or could not be used; empty
    /// when it opened cleanly.
    std::string message;
    /// Where a damaged or foreign file was moved; empty when nothing was moved.
    std::string moved_to;
};

/// `$XDG_DATA_HOME/jiakao/prefs.sqlite3`, else `$HOME/.local/share/jiakao/prefs.sqlite3`;
/// ":memory:" when neither directory is known.
std::string default_path();

}  // namespace engine::store
