// The reports the command line writes: each kind is one entry of a table
// that says how the report writes into an open Listing (the very code of
// the interactive print and dump) and how its computed rows become a web
// page. A kind added later is one more entry.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/app.h"
#include "reports/listing.h"

namespace brevanto {

// What the command line may choose for a report; the rest are the
// interactive defaults (complete standings sorted by score, the whole team).
struct ReportRequest {
    // The standings' tie breaks in order, as ParseTieBreakChain gives them:
    // one letter is the menu's method alone (N none), more are a chain.
    std::string tie_breaks = "N";
    int card_rows = -1;    // round rows of the pairing cards; -1: the default
};

// The pairing cards' round rows when none are asked for: the rounds paired
// so far, at least one (a card printed before round 1 still has a row).
int DefaultCardRows(const Tournament& t);

struct ReportKind {
    std::string_view name;
    bool takes_tie_break;
    bool takes_card_rows;
    // Writes the report into `out` and ends it (or leaves the reason it
    // wrote nothing in t.message_line).
    void (*write_listing)(App& app, Listing& out, const ReportRequest& request);
    // The page, or nothing with the reason in t.message_line. Null for a
    // kind without a page.
    std::optional<std::string> (*write_html)(App& app, const ReportRequest& request);
};

std::span<const ReportKind> ReportKinds();
// The kind of that name, or null.
const ReportKind* FindReportKind(std::string_view name);

// The listing exactly as a text-file dump writes it (CP437, CR LF, form
// feeds); nothing when the report wrote nothing (reason in t.message_line).
std::optional<std::string> ListingBytes(App& app, const ReportKind& kind, const ReportRequest& request);

// A listing as plain text: UTF-8, LF line ends, no form feeds.
std::string ListingToText(std::string_view listing);
// The same text handed to `write` a piece at a time (each made from about
// `slice` bytes of the listing), so a large report is written as it is
// converted instead of first made whole; false as soon as `write` is.
bool ListingToTextPieces(std::string_view listing, const std::function<bool(std::string_view)>& write,
                         std::size_t slice = 64 * 1024);

}  // namespace brevanto
