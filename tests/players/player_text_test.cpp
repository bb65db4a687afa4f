// The player text files: the seven-line reader in its variations, the CSV
// reader, and the club file as written back.
#include <gtest/gtest.h>

#include "players/club_list.h"
#include "players/player_text.h"

namespace brevanto::testing {
namespace {

PlayerTextRead Club(const std::string& text) { return ReadPlayerText(text, PlayerTextKind::kClubFile, kClubCapacity); }
PlayerTextRead Prereg(const std::string& text) {
    return ReadPlayerText(text, PlayerTextKind::kPreregistration, kMaxPlayers);
}

const char* const kTwo =
    "Anna Alder\n2100\n12345678\nPaid\nRooks\nROK\nN\n"
    "\n"
    "Boris Birch\n-1450\n87654321\n\nKnights\nKNI\nc\n";

TEST(PlayerText, LineEndsAndSeparatorsReadTheSame) {
    std::string crlf;
    for (char c : std::string(kTwo)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string packed = kTwo;
    packed.erase(packed.find("\n\nBoris"), 1);
    std::string padded = std::string("\n \n\t\n") + kTwo + "\n\n  \n";
    for (const std::string& text : {std::string(kTwo), crlf, packed, padded}) {
        PlayerTextRead r = Club(text);
        ASSERT_EQ(r.error, PlayerTextRead::kNone);
        ASSERT_EQ(r.entries.size(), 2u);
        const ClubEntry& b = r.entries[1];
        EXPECT_EQ(b.name, "Boris Birch");
        EXPECT_EQ(b.rating, -1450);
        EXPECT_EQ(b.uscf_id, "87654321");
        EXPECT_EQ(b.fees_memo, "");
        EXPECT_EQ(b.club, "Knights");
        EXPECT_EQ(b.team_code, "KNI");
        EXPECT_EQ(b.comp_letter, 'C');
        EXPECT_EQ(r.entries[0].comp_letter, 'N');
    }
}

TEST(PlayerText, FieldsAreCutAndOddBytesKept) {
    PlayerTextRead r = Prereg(
        "A name well over twenty characters\n 1500  \nID\nfees that run past sixteen\n"
        "A club well over twenty characters\nabcdef\nyes\n"
        "J\x81rgen\tX\n1600\n");  // a CP437 byte kept, a tab read as a blank; the rest missing
    ASSERT_EQ(r.error, PlayerTextRead::kNone);
    ASSERT_EQ(r.entries.size(), 2u);
    const ClubEntry& a = r.entries[0];
    EXPECT_EQ(a.name, "A name well over twe");
    EXPECT_EQ(a.rating, 1500);
    EXPECT_EQ(a.uscf_id, "ID      ");
    EXPECT_EQ(a.fees_memo, "fees that run pa");
    EXPECT_EQ(a.club, "A club well over twe");
    EXPECT_EQ(a.team_code, "abc");
    EXPECT_EQ(a.comp_letter, 'Y');
    const ClubEntry& j = r.entries[1];
    EXPECT_EQ(j.name, "J\x81rgen X");
    EXPECT_EQ(j.rating, 1600);
    EXPECT_EQ(j.uscf_id, "        ");
    EXPECT_EQ(j.team_code, "   ");
    EXPECT_EQ(j.comp_letter, ' ');
    // A name alone at the end is an unrated player with empty fields.
    EXPECT_EQ(Club("Only\n").entries.at(0).rating, 0);
    // A name loses the blanks and control bytes around it, so a club list
    // written back reads the same; a line of control bytes is no name.
    PlayerTextRead padded = Club(std::string("\0\x01\n") + std::string(25, '\0') + "Anno \n1500\n");
    ASSERT_EQ(padded.entries.size(), 1u);
    EXPECT_EQ(padded.entries[0].name, "Anno");
}

TEST(PlayerText, BadRatingNamesTheEntry) {
    for (const char* rating : {"abc", "15o0", "99999", "4001"}) {
        std::string text = std::string("Anna\n2100\n\n\n\n\n\nBoris\n") + rating + "\n\n\n\n\n\n";
        PlayerTextRead r = Club(text);
        EXPECT_EQ(r.error, PlayerTextRead::kBadRating) << rating;
        EXPECT_EQ(r.error_at, 2) << rating;
    }
}

TEST(PlayerText, Utf8FilesReadAsUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        bool utf8;
    } cases[] = {
        {"UTF-8", "M\xC3\xBCller\n1500\n", "M\x81ller", true},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFM\xC3\xBCller\n1500\n", "M\x81ller", true},
        {"CP437 (not valid UTF-8)", "M\x81ller\n1500\n", "M\x81ller", false},
        {"plain ASCII", "Muller\n1500\n", "Muller", false},
    };
    for (const Case& c : cases) {
        for (PlayerTextKind kind : {PlayerTextKind::kClubFile, PlayerTextKind::kPreregistration}) {
            PlayerTextRead r = ReadPlayerText(c.bytes, kind, kMaxPlayers);
            ASSERT_EQ(r.entries.size(), 1u) << c.what;
            EXPECT_EQ(r.entries[0].name, c.name) << c.what;
            EXPECT_EQ(r.utf8, c.utf8) << c.what;
        }
    }
    PlayerTextEntry e;
    e.name = "M\x81ller";
    EXPECT_EQ(WritePlayerText({e}, "club.txt", true), "M\xC3\xBCller\r\n0\r\n\r\n\r\nclub.txt\r\n\r\n \r\n\r\n");
    EXPECT_EQ(WritePlayerText({e}, "club.txt"), "M\x81ller\r\n0\r\n\r\n\r\nclub.txt\r\n\r\n \r\n\r\n");
}

TEST(PlayerText, CrOnlyLineEnds) {
    std::string cr;
    for (char c : std::string(kTwo)) cr += c == '\n' ? '\r' : c;
    PlayerTextRead r = Club(cr);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[1].name, "Boris Birch");
    EXPECT_EQ(r.entries[1].club, "Knights");
    EXPECT_EQ(r.entries[1].comp_letter, 'C');
}

TEST(PlayerText, StopsAtTheCapacity) {
    std::string text;
    for (int i = 1; i <= 61; ++i) text += "P" + std::to_string(i) + "\n1000\n\n\n\n\n\n";
    PlayerTextRead r = Club(text);
    EXPECT_EQ(r.entries.size(), 60u);
    EXPECT_TRUE(r.capacity_reached);
    EXPECT_EQ(r.entries.back().name, "P60");
}

TEST(PlayerText, ClubFileWrittenBackReadsTheSame) {
    ClubList list;
    int bad = 0;
    ASSERT_TRUE(LoadClubEntries(list, "Anna\n2100\n1\n\n\nROK\nN\n\nBoris\n-1450\n2\nm\nKnights\n\n \n",
                                "a-long-club-file-name.txt", bad));
    EXPECT_EQ(list.entries[0].club, "a-long-club-file-nam");  // an empty club line takes the file's name
    std::string written = WritePlayerText(list.entries, "club.txt");
    const std::string first = "Anna\r\n2100\r\n1       \r\n\r\na-long-club-file-nam\r\nROK\r\nN\r\n\r\n";
    EXPECT_EQ(written.substr(0, first.size()), first);
    PlayerTextRead again = Club(written);
    ASSERT_EQ(again.entries.size(), 2u);
    EXPECT_EQ(again.entries[1].club, "Knights");  // each entry keeps its own club
    EXPECT_EQ(again.entries[1].rating, -1450);
    EXPECT_EQ(again.entries[1].fees_memo, "m");
    // A bad rating leaves the list as it was.
    EXPECT_FALSE(LoadClubEntries(list, "X\nabc\n", "other.txt", bad));
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(list.entries.size(), 2u);
}

TEST(PlayerCsv, ColumnsInAnyOrderWithQuotes) {
    PlayerTextRead r = ReadPlayerCsv(
        "\xEF\xBB\xBF" "Rating,Name,Email,Team,Computer,ID\r\n"
        "1500,\"Alder, Anna\",a@x.org,abcdef,no,123\r\n"
        "\r\n"
        ",\"Quote \"\"Q\"\" Man\",,,,\n"
        "unr.,\"Two\nLines\",,,C\n",
        kMaxPlayers);
    ASSERT_EQ(r.error, PlayerTextRead::kNone);
    ASSERT_EQ(r.entries.size(), 3u);
    EXPECT_EQ(r.entries[0].name, "Alder, Anna");
    EXPECT_EQ(r.entries[0].rating, 1500);
    EXPECT_EQ(r.entries[0].team_code, "abc");
    EXPECT_EQ(r.entries[0].uscf_id, "123     ");
    EXPECT_EQ(r.entries[0].comp_letter, 'N');
    EXPECT_EQ(r.entries[0].club, "");  // no club column
    EXPECT_EQ(r.entries[1].name, "Quote \"Q\" Man");
    EXPECT_EQ(r.entries[1].rating, 0);
    EXPECT_EQ(r.entries[2].name, "Two Lines");
    EXPECT_EQ(r.entries[2].comp_letter, 'C');

    // An export in UTF-8 gives the names in CP437; the 20 characters are
    // counted after the conversion.
    PlayerTextRead utf8 = ReadPlayerCsv("name,club\nJ\xC3\xBCrgen M\xC3\xBCller-L\xC3\xBC" "denscheid,K\xC3\xB6ln\n",
                                        kMaxPlayers);
    ASSERT_EQ(utf8.entries.size(), 1u);
    EXPECT_EQ(utf8.entries[0].name, "J\x81rgen M\x81ller-L\x81" "dens");
    EXPECT_EQ(utf8.entries[0].club, "K\x94ln");
}

TEST(PlayerCsv, BadRowsReportTheirLine) {
    const struct {
        const char* text;
        PlayerTextRead::Error error;
        int line;
    } cases[] = {
        {"name,rating\nAnna,2100\nBoris,abc\n", PlayerTextRead::kBadRating, 3},
        {"name,rating\n\"Multi\nline\",2100\nBoris,-5000\n", PlayerTextRead::kBadRating, 4},
        {"name,rating\nAnna,2100\n,1500\n", PlayerTextRead::kBadRow, 3},
        {"name,rating\nAnna,2100\n\"Open,1500\n", PlayerTextRead::kBadRow, 3},
        {"player,rating\nAnna,2100\n", PlayerTextRead::kBadRow, 1},
    };
    for (const auto& c : cases) {
        PlayerTextRead r = ReadPlayerCsv(c.text, kMaxPlayers);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.error_at, c.line) << c.text;
    }
    EXPECT_TRUE(IsCsvName("ENTRIES.CSV"));
    EXPECT_FALSE(IsCsvName("csv"));
}

}  // namespace
}  // namespace brevanto::testing
