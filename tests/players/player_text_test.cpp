// The player text files: the seven-line reader in its variations, the CSV
// reader, and the club file as written back.
#include <gtest/gtest.h>

#include "players/club_list.h"
#include "players/player_text.h"
#include "players/registration.h"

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
    // Code page 437 text whose bytes happen to be valid UTF-8 ("\u2229\u2557\u2510",
    // found by the fuzz target in a memo) would read back as UTF-8 and lose
    // its letters: it is written in UTF-8, so it reads back as it was.
    e.name = "Boris";
    e.fees_memo = "u\xEF\xBB\xBF";
    PlayerTextRead back = ReadPlayerText(WritePlayerText({e}, "club.txt"), PlayerTextKind::kClubFile, kMaxPlayers);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].fees_memo, e.fees_memo);
    EXPECT_EQ(back.entries[0].name, e.name);
    // The same three bytes opening a code page 437 list are the first
    // name's letters, not a UTF-8 byte-order mark.
    e.name = "\xEF\xBB\xBF";
    e.club = "\xF3";  // no UTF-8: the list stays in code page 437
    back = ReadPlayerText(WritePlayerText({e}, "club.txt"), PlayerTextKind::kClubFile, kMaxPlayers);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].name, e.name);
    EXPECT_FALSE(back.utf8);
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

TEST(PlayerCsv, BadRowsReportTheirLineAndColumnAndGiveNoEntries) {
    const struct {
        const char* text;
        PlayerTextRead::Error error;
        int line, column;
    } cases[] = {
        {"name,rating\nAnna,2100\nBoris,abc\n", PlayerTextRead::kBadRating, 3, 2},
        {"name,rating\n\"Multi\nline\",2100\nBoris,-5000\n", PlayerTextRead::kBadRating, 4, 2},
        {"club,rating,name\nX,2100,Anna\nY,1500,\n", PlayerTextRead::kBadRow, 3, 3},
        {"name,rating\nAnna,2100\n\"Open,1500\n", PlayerTextRead::kBadRow, 3, 1},
        {"name,rating,club\nAnna,2100,\"Open\n", PlayerTextRead::kBadRow, 2, 3},
        {"first name,last name\nAnna,\n", PlayerTextRead::kBadRow, 2, 2},
        {"name,rtg\nAnna,1700/X5\n", PlayerTextRead::kBadRating, 2, 2},
        {"player,rating\nAnna,2100\n", PlayerTextRead::kBadRow, 1, 0},
        {"first name,rating\nAnna,2100\n", PlayerTextRead::kBadRow, 1, 0},
    };
    for (const auto& c : cases) {
        PlayerTextRead r = ReadPlayerCsv(c.text, kMaxPlayers);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.error_at, c.line) << c.text;
        EXPECT_EQ(r.error_column, c.column) << c.text;
        EXPECT_TRUE(r.entries.empty()) << c.text;
    }
    EXPECT_TRUE(IsCsvName("ENTRIES.CSV"));
    EXPECT_FALSE(IsCsvName("csv"));
}

// Headers as entry forms export them, in any case and spacing.
TEST(PlayerCsv, HeaderSynonymsAndNamesInTwoColumns) {
    const struct {
        const char* header;
        const char* row;
        const char* name;
        int rating;
        const char* id;
    } cases[] = {
        {"Name,Rating,ID", "Anna,1500,123", "Anna", 1500, "123     "},
        {"NAME,RTG,USCF ID", "Anna,1500,123", "Anna", 1500, "123     "},
        {"name,uscf_rating,Member ID", "Anna,1500,123", "Anna", 1500, "123     "},
        {"Full,USCF-ID,name", "x,123,Anna", "Anna", 0, "123     "},
        {"First Name,Last Name,Rating", "Ana,N\xA3\xA4" "ez,1500", "N\xA3\xA4" "ez, Ana", 1500, "        "},
        {"last_name,FIRST_NAME", "Smith,John", "Smith, John", 0, "        "},
        {"Surname,Rating", "Smith,1500", "Smith", 1500, "        "},
        // A name column, where there is one, is the name.
        {"First Name,Last Name,Name", "Ana,Alder,\"Alder, A.\"", "Alder, A.", 0, "        "},
        // Cut to the name's 20 characters after joining.
        {"first name,last name", "Maximiliana,Vandenberghe", "Vandenberghe, Maximi", 0, "        "},
    };
    for (const auto& c : cases) {
        PlayerTextRead r = ReadPlayerCsv(std::string(c.header) + "\r\n" + c.row + "\r\n", kMaxPlayers);
        ASSERT_EQ(r.error, PlayerTextRead::kNone) << c.header;
        ASSERT_EQ(r.entries.size(), 1u) << c.header;
        EXPECT_EQ(r.entries[0].name, c.name) << c.header;
        EXPECT_EQ(r.entries[0].rating, c.rating) << c.header;
        EXPECT_EQ(r.entries[0].uscf_id, c.id) << c.header;
    }
}

// A US Chess rating with its provisional mark or star is its number.
TEST(PlayerCsv, UsChessRatingMarks) {
    const struct {
        const char* text;
        int rating;
    } cases[] = {
        {"1700/P5", 1700}, {"1700P12", 1700}, {"1700p3", 1700}, {"1500*", 1500}, {"1700/P", 1700},
        {"-1750", -1750},  {"unr.", 0},       {"", 0},          {"2100", 2100},
    };
    for (const auto& c : cases) {
        PlayerTextRead r = ReadPlayerCsv(std::string("name,rating\nAnna,") + c.text + "\n", kMaxPlayers);
        ASSERT_EQ(r.error, PlayerTextRead::kNone) << c.text;
        EXPECT_EQ(r.entries.at(0).rating, c.rating) << c.text;
    }
    for (const char* bad : {"1700/5", "1700P5*", "P5", "1700 P5", "1700**", "5000/P5"})
        EXPECT_EQ(ReadPlayerCsv(std::string("name,rating\nAnna,") + bad + "\n", kMaxPlayers).error,
                  PlayerTextRead::kBadRating)
            << bad;
}

TEST(PlayerImport, RepeatIsTheSameIdOrTheSameNameWithoutAnId) {
    PlayerRecord smith;
    smith.name = "Smith, John";
    smith.uscf_id = PadUscfId("12345678");
    PlayerRecord alder;
    alder.name = "Alder, Ana";
    alder.uscf_id = PadUscfId("");
    const struct {
        const PlayerRecord* player;
        const char* name;
        const char* id;
        bool repeat;
    } cases[] = {
        {&smith, "Smith, John", "12345678", true},   // the same entry twice
        {&smith, "Smith, Jon", "12345678", true},    // the same id, the name mistyped
        {&smith, "Smith, John", "23456789", false},  // another player of the name
        {&smith, "Smith, John", "", true},           // no id to tell them apart
        {&smith, "Smith, Jane", "", false},
        {&alder, "Alder, Ana", "34567890", true},
        {&alder, "Alder, Ann", "34567890", false},
    };
    for (const auto& c : cases) {
        ClubEntry e;
        e.name = c.name;
        e.uscf_id = PadUscfId(c.id);
        EXPECT_EQ(RepeatsPlayer(*c.player, e), c.repeat) << c.name << " " << c.id;
    }
}

}  // namespace
}  // namespace brevanto::testing
