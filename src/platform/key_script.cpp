/*
 * Turns a key script, plain text with names in angle brackets, into a list of key and snapshot
 * events, and plays that list back as keyboard input. ParseKeyScript stops at the first bad name,
 * so a faulty script yields no events at all. Playback moves one position, pos_, through the list:
 * NextKey and Finish advance it, while KeyWaiting only looks ahead. Snapshots are taken when the
 * program next asks for a key, so they show what it drew after the keys before them.
 */
#include "platform/key_script.h"

#include <map>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace brevanto {
namespace {

// Names are case-sensitive. The transparent comparison lets the parser look up a string_view
// without building a string.
const std::map<std::string, int, std::less<>>& KeyNames() {
    static const std::map<std::string, int, std::less<>> names = [] {
        std::map<std::string, int, std::less<>> m;
        for (int i = 1; i <= 10; ++i) m["F" + std::to_string(i)] = Ext(key::kF1 + i - 1);
        m["S-F1"] = Ext(key::kShiftF1);
        for (int i = 5; i <= 9; ++i) m["S-F" + std::to_string(i)] = Ext(key::kShiftF1 + i - 1);
        m["C-F1"] = Ext(key::kCtrlF1);
        m["C-F2"] = Ext(key::kCtrlF2);
        m["C-End"] = Ext(key::kCtrlEnd);
        m["Up"] = Ext(key::kUp);
        m["Down"] = Ext(key::kDown);
        m["Left"] = Ext(key::kLeft);
        m["Right"] = Ext(key::kRight);
        m["Home"] = Ext(key::kHome);
        m["End"] = Ext(key::kEnd);
        m["PgUp"] = Ext(key::kPgUp);
        m["PgDn"] = Ext(key::kPgDn);
        m["Ins"] = Ext(key::kIns);
        m["Del"] = Ext(key::kDel);
        m["Tab"] = key::kTab;
        m["S-Tab"] = Ext(key::kShiftTab);
        m["BS"] = key::kBackspace;
        m["Enter"] = key::kEnter;
        m["Esc"] = key::kEscape;
        m["C-D"] = key::kCtrlD;
        m["C-W"] = key::kCtrlW;
        // A bare "<" opens a name, so this is how a script types that character; ">" outside a
        // name is an ordinary key.
        m["lt"] = '<';
        return m;
    }();
    return names;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ParseKeyScript(std::string_view text, std::string* error) {
    std::vector<ScriptEvent> out;
    bool ahead = false;
    int line = 1, col = 1;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        // Line breaks only lay out the script and type nothing; Enter has to be written as
        // <Enter>.
        if (c == '\n') {
            ++line, col = 1, ++i;
            continue;
        }
        if (c == '\r') {
            ++i, ++col;
            continue;
        }
        char32_t cp = 0;
        if (const int length = Utf8CharAt(text, i, cp); length > 0) {
            // A character beyond ASCII is the code page 437 key a terminal
            // sends for it; one that code page lacks is no key, as there.
            if (const int b = Cp437FromUnicode(cp); b > 0) out.push_back({ScriptEvent::kKey, b, ahead});
            // The mark is used up even when the character gave no key.
            ahead = false;
            i += static_cast<std::size_t>(length), ++col;
            continue;
        }
        if (c != '<') {
            // Without the cast, a byte above 127 would become a negative key where char is signed.
            out.push_back({ScriptEvent::kKey, static_cast<unsigned char>(c), ahead});
            ahead = false;
            ++i, ++col;
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        std::size_t nl = text.find('\n', i + 1);
        // A name must close on its own line; otherwise the text up to the line's end is kept for
        // the error message.
        std::string_view name =
            close == std::string_view::npos || (nl != std::string_view::npos && nl < close)
                ? text.substr(i + 1, std::min(nl, text.size()) - i - 1)
                : text.substr(i + 1, close - i - 1);
        auto fail = [&](const std::string& why) {
            if (error)
                *error = "key script, line " + std::to_string(line) + " column " +
                         std::to_string(col) + ": " + why;
            return std::nullopt;
        };
        if (close == std::string_view::npos || (nl != std::string_view::npos && nl < close))
            return fail("unclosed key name <" + std::string(name));
        if (name == "snap") {
            out.push_back({ScriptEvent::kSnap, 0, false});
        } else if (name == "now") {
            // Marks the next key only, and lasts across a snapshot: in "<now><snap>x" the x is
            // typed ahead.
            ahead = true;
        } else {
            auto it = KeyNames().find(name);
            if (it == KeyNames().end()) return fail("unknown key name <" + std::string(name) + ">");
            out.push_back({ScriptEvent::kKey, it->second, ahead});
            ahead = false;
        }
        col += static_cast<int>(close - i + 1);
        i = close + 1;
    }
    return out;
}

// Both lists grow together, so one index names the same screen in each.
void ScriptKeySource::Snap(const Screen& screen) {
    snapshots_.push_back(screen.ToText());
    attr_snapshots_.push_back(screen.ToAttrHex());
}

void ScriptKeySource::TakePendingSnaps(const Screen& screen) {
    while (pos_ < events_.size() && events_[pos_].kind == ScriptEvent::kSnap) {
        Snap(screen);
        ++pos_;
    }
}

int ScriptKeySource::NextKey(const Screen& screen) {
    TakePendingSnaps(screen);
    if (pos_ >= events_.size()) throw KeysExhausted();
    return events_[pos_++].key;
}

// Skips snapshots without taking them. A key not marked with <now> counts as not waiting, though
// NextKey would return it.
bool ScriptKeySource::KeyWaiting(const Screen&) {
    for (std::size_t i = pos_; i < events_.size(); ++i)
        if (events_[i].kind == ScriptEvent::kKey) return events_[i].typed_ahead;
    return false;
}

void ScriptKeySource::Finish(const Screen& screen) {
    TakePendingSnaps(screen);
    // Snap events left after unread keys are not reached; the final
    // snapshot shows the end all the same.
    Snap(screen);
}

}  // namespace brevanto
