/*
 * Drawing is left to the callbacks: draw_page moves `position` past the last player shown, and
 * PgDn reads it back to tell whether players remain. Tab changes neither page nor position, so
 * paging goes on from the same place.
 */
#include "standings/paged_list.h"

#include <cctype>

#include "ui/toolkit.h"

namespace brevanto {

void PageThroughList(App& app, const PagedList& list) {
    Tournament& t = app.t;
    Screen& s = app.scr();
    int rounds_page = 0;
    int page = 0;
    int position = 1;
    s.ClearWindow();
    list.draw_page(position, rounds_page);
    for (;;) {
        HideCursor(app);
        int k = app.con.ReadKey();
        if (!IsExtended(k) && k < 128) k = std::toupper(k);
        if (k == key::kEscape) {
            SetWindow(app, kFullScreen);
            t.message_line.clear();
            return;
        }
        if (k == key::kTab) {
            if (list.tab_switches_rounds) {
                rounds_page = 1 - rounds_page;
                list.redraw_cells(page, rounds_page);
            }
            continue;
        }
        if (k == Ext(key::kPgUp)) {
            // Drawing has moved `position`, so it is worked out again from the page: with 45
            // players at 22 a page, PgUp on page 0 gives 44 / 22 = 2 and position 45.
            page = page > 0 ? page - 1 : (t.player_count - 1) / list.per_page;
            position = list.per_page * page + 1;
        } else if (k == Ext(key::kPgDn)) {
            if (position <= t.player_count) {
                ++page;
            } else {
                page = 0;
                position = 1;
            }
        } else {
            continue;
        }
        s.ClearWindow();
        list.draw_page(position, rounds_page);
    }
}

}  // namespace brevanto
