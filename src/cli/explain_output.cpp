/*
 * Writes one Explanation in two forms, and both walk it in the same order: heading, settings,
 * score groups, boards, byes and pairing note. The text form turns the heading, blocks and note
 * from CP437 into UTF-8 as it appends them. The page form hands its strings to HtmlText while they
 * are still CP437, and carries its style sheet inside, so it needs no second file. Each form is
 * built up in a single string that the caller gets whole; nothing goes to a stream here.
 */
#include "cli/explain_output.h"

#include <optional>

#include "cli/html_page.h"
#include "platform/cp437.h"

namespace brevanto {

namespace {

void Section(std::string& out, const std::string& title, const std::vector<ExplanationBlock>& blocks) {
    // An empty list drops its heading too, so a round without byes has no Byes section.
    if (blocks.empty()) return;
    out += "\n" + title + "\n";
    for (const ExplanationBlock& block : blocks) {
        out += "\n" + Cp437ToUtf8(block.title) + "\n";
        for (const std::string& line : block.lines) out += "  " + Cp437ToUtf8(line) + "\n";
    }
}

void HtmlSection(std::string& out, const std::string& title, const std::vector<ExplanationBlock>& blocks,
                 bool numbered_list) {
    if (blocks.empty()) return;
    out += "<h2>" + HtmlText(title) + "</h2>\n";
    for (const ExplanationBlock& block : blocks) {
        out += "<section>\n<h3>" + HtmlText(block.title) + "</h3>\n";
        out += numbered_list ? "<ol>\n" : "";
        for (const std::string& line : block.lines) {
            std::string text = line;
            // A member line reads "N. NAME": the list numbers it.
            if (numbered_list) {
                // Only the first ". " is cut: in "12. SMITH J. R." it is found at 2, so the text
                // resumes at 4 and the initials stay. A line without it goes in whole. The ol
                // element counts from 1 again in each block.
                std::size_t dot = text.find(". ");
                if (dot != std::string::npos) text = text.substr(dot + 2);
                out += "<li>" + HtmlText(text) + "</li>\n";
            } else {
                out += "<p>" + HtmlText(text) + "</p>\n";
            }
        }
        out += numbered_list ? "</ol>\n" : "";
        out += "</section>\n";
    }
}

}  // namespace

std::string ExplanationText(const Explanation& x, const std::string& settings_from) {
    std::string out = Cp437ToUtf8(x.heading) + "\n\nSettings (" + settings_from + "):\n";
    for (const std::string& line : x.options) out += "  " + line + "\n";
    Section(out, "Score groups, members in pairing order", x.groups);
    Section(out, "Boards", x.boards);
    Section(out, "Byes", x.byes);
    if (!x.note.empty()) out += "\nPairing note: " + Cp437ToUtf8(x.note) + "\n";
    return out;
}

std::string ExplanationPage(const Explanation& x, const std::string& settings_from) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<title>" + HtmlText(x.heading) + " - why these pairings</title>\n";
    page += "<style>\nbody{font-family:\"DejaVu Sans\",Arial,sans-serif;margin:1.5em;max-width:50em}\n"
            "h1{font-size:1.4em}\nh2{font-size:1.15em;margin-top:1.5em}\nh3{font-size:1em;margin:1em 0 .2em}\n"
            "p{margin:.15em 0 .15em 1em}\n@media print{section{break-inside:avoid}}\n</style>\n</head>\n<body>\n";
    page += "<h1>" + HtmlText(x.heading) + "</h1>\n";
    // The source names a file as the command line got it, in UTF-8.
    const std::optional<std::string> from_cp437 = Utf8ToCp437(settings_from);
    // HtmlText gets CP437 here as it does for the other strings; a name that has no CP437 form
    // goes in as it came, so the heading is still written.
    page += "<h2>" + HtmlText("Settings (" + (from_cp437 ? *from_cp437 : settings_from) + ")") + "</h2>\n";
    for (const std::string& line : x.options) page += "<p>" + HtmlText(line) + "</p>\n";
    HtmlSection(page, "Score groups, members in pairing order", x.groups, true);
    HtmlSection(page, "Boards", x.boards, false);
    HtmlSection(page, "Byes", x.byes, false);
    if (!x.note.empty()) page += "<h2>Pairing note</h2>\n<p>" + HtmlText(x.note) + "</p>\n";
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace brevanto
