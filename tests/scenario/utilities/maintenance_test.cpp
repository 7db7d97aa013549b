/*
 * Runs the editors for INDEX.NUV, DIR.NUV and FREQ.NUV inside the whole headless program, with key
 * scripts in place of the operator. The table tests write a file, run an editor with the keys of
 * one row and compare the complete file, so lines the editor must leave alone are checked as well.
 * The screen tests let the script run out on purpose: Run then gives back nothing, and the box and
 * the cursor stand as they were when the editor waited for its next key. The start-up needs a "y"
 * of its own because these tests write no sked book.
 */
#include "utilities/maintenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "platform/files.h"
#include "sky/locator.h"
#include "support/scenario.h"
#include "scenario/utilities/direct_program.h"

namespace nuv::test {
namespace {

struct EditorCase {
  const char* what;
  std::string keys;
  std::vector<std::string> file;  // the file afterwards
  // One-second waits expected during the run. Only the index test compares them; the other tables
  // leave the field at 0.
  int donePauses = 0;
};

// The index is in call order, and a new call has to be put in its place: G3ABC goes between DL1AB
// and K1ABC.
const std::vector<std::string> Index{"DL1AB", "K1ABC", "W1XYZ"};

TEST(IndexEditor, AddsChangesAndDeletesCalls) {
  // The first y accepts the opening question and Enter ends the call prompt; later keys go to the
  // call field. A save or a delete pauses once, even when it changes nothing, and replacing a
  // found call by a changed one pauses twice. A typed comma is stored as a semicolon, since the
  // comma ends a field in the file.
  const std::vector<EditorCase> cases{
      {"a call already there", "yK1ABC<Enter><F10>", Index, 1},
      {"a new call", "yG3ABC<Enter><F10>", {"DL1AB", "G3ABC", "K1ABC", "W1XYZ"}, 1},
      {"a changed call replaces the one found", "yK1ABC<Enter><BS>D<F10>", {"DL1AB", "K1ABD", "W1XYZ"}, 2},
      {"a comma typed in the field", "yK1ABC<Enter>,<F10>", {"DL1AB", "K1ABC;", "W1XYZ"}, 2},
      {"delete", "yK1ABC<Enter><C-d>y", {"DL1AB", "W1XYZ"}, 1},
      {"delete of a call not there", "yG3ABC<Enter><C-d>y", Index, 1},
      {"delete declined, then Esc", "yK1ABC<Enter><C-d>n<Esc>", Index, 0},
      {"Esc after editing", "yK1ABC<Enter><BS><Tab><Esc>", Index, 0},
      {"Esc at the call prompt", "yK1<Esc>", Index, 0},
      {"refused", "n", Index, 0},
  };
  for (const EditorCase& c : cases) {
    // Each row gets a new program, and it must come before the file is written because its folder
    // is current only from then on.
    DirectProgram d;
    Scenario::WriteLines("INDEX.NUV", Index);
    d.Start("y");  // the book is empty
    d.Type(c.keys);
    // This tests only that the editor returned. An optional holding any outcome counts as true,
    // Stay included.
    EXPECT_TRUE(d.Run(IndexEditor)) << c.what;
    EXPECT_EQ(Scenario::ReadFile("INDEX.NUV"), CrLfLines(c.file)) << c.what;
    EXPECT_EQ(d.WaitsOf(1000), c.donePauses) << c.what;
  }
  // Roll Call after the menu steps through the calls the file holds and no
  // others: the last one after as many steps, the first again after one more.
  for (const EditorCase& c : cases) {
    // The first Up shows the first call, so n steps reach the last of n calls and one more wraps
    // round. With G3ABC added, four steps show W1XYZ and five show DL1AB.
    for (const std::size_t steps : {c.file.size(), c.file.size() + 1}) {
      Scenario s;
      Scenario::WriteLines("INDEX.NUV", Index);
      // The y answers the empty book, F10 and 5 start the index editor from the menu, and the Esc
      // after the row's keys leaves the menu, so that the Ups reach Roll Call.
      std::string keys = "y<F10>5" + c.keys + "<Esc>";
      for (std::size_t i = 0; i < steps; ++i) keys += "<Up>";
      s.Type(keys);
      EXPECT_EQ(s.Run(), Scenario::StillRunning) << c.what;
      const std::string& expected = steps == c.file.size() ? c.file.back() : c.file.front();
      // The expected call is padded to the 11 columns of the field, so remains of a longer call
      // would show up as a difference.
      EXPECT_EQ(s.Text(13, 15, 11), PadRight(expected, ' ', 11)) << c.what << "\n" << s.Screen();
    }
  }
}

TEST(IndexEditor, ShowsTheCallFieldAndDone) {
  DirectProgram d;
  Scenario::WriteLines("INDEX.NUV", Index);
  d.Start("y");  // the book is empty
  d.Type("yK1ABC<Enter>");
  EXPECT_FALSE(d.Run(IndexEditor));
  EXPECT_EQ(d.BoxText(3, 3, 33), "Enter the call you want to add or");
  EXPECT_EQ(d.BoxText(3, 9, 12), "in the file.");
  EXPECT_EQ(d.BoxText(5, 12, 21), " Call : \x10K1ABC      \x11");
  EXPECT_EQ(d.BoxText(3, 19, 38), "      <Ctrl>+<D> to delete this entry.");
  // The box starts after column 29, the field text begins at its column 14 (5, plus 8 for the
  // label and 1 for the mark), and the cursor stands behind the five letters of K1ABC.
  EXPECT_EQ(d.machine.video().cursorColumn, 29 + 14 + 5);
  EXPECT_EQ(d.machine.video().cursorRow, 3 + 12);


  DirectProgram e;
  Scenario::WriteLines("INDEX.NUV", Index);
  e.Start("y");  // the book is empty
  // The word Done! is looked for in the recorded screens rather than in the final one. Recording
  // is switched on after the start-up and before the keys are played.
  e.machine.recordShows = true;
  e.Type("yK1ABC<Enter><F10>");
  EXPECT_TRUE(e.Run(IndexEditor));
  bool doneShown = false;
  for (const VideoMemory& shown : e.machine.shownScreens) {
    std::string text;
    // Columns 18 to 22 of the box on row 12, where the five characters of the word stand.
    for (int c = 29 + 18; c < 29 + 23; ++c) text.push_back(static_cast<char>(shown.At(c, 3 + 12).ch));
    doneShown = doneShown || text == "Done!";
  }
  EXPECT_TRUE(doneShown);
}

// These stations are not in call order, so an editor that sorted the file, or moved a changed
// line, would be noticed.
const std::vector<std::string> Dir{"G4AAA,52.00 N,1.00 W,Al,,,,", "W1XYZ,42.52 N,70.96 W,Joe,432 SSB,,,",
                                   "K2ABC,40.00 N,74.00 W,Bob,,,,"};

// The count must match the text to clear: 6 for a full locator such as FN42MM, 7 for 70.96 W.
std::string Erase(int count) {
  std::string keys;
  for (int n = 0; n < count; ++n) keys += "<BS>";
  return keys;
}

TEST(DirectoryEditor, EditsSavesAndDeletesStations) {
  // The editor opens on the grid field, so Up leads to the call and two Tabs to the longitude. A
  // short locator is taken at its middle: FN31 counts as FN31MM, which gives 41.52 N and 72.96 W.
  // Typed letters are stored as capitals, so Ann becomes ANN while the loaded Joe stays. From the
  // grid, six Downs reach the last note and the seventh has no further effect.
  const std::vector<EditorCase> cases{
      {"a new locator moves the station, in place", "yW1XYZ<Enter>" + Erase(6) + "FN31<F10>",
       {Dir[0], "W1XYZ,41.52 N,72.96 W,Joe,432 SSB,,,", Dir[2]}},
      {"a new longitude text", "yW1XYZ<Enter><Tab><Tab>" + Erase(7) + "71.50 W<F10>",
       {Dir[0], "W1XYZ,42.52 N,71.50 W,Joe,432 SSB,,,", Dir[2]}},
      {"a changed call overwrites the old line", "yW1XYZ<Enter><Up><BS>Q<F10>",
       {Dir[0], "W1XYQ,42.52 N,70.96 W,Joe,432 SSB,,,", Dir[2]}},
      {"a new station is appended", "yN0NEW<Enter>FN42<Down><Down><Down>Ann<F10>",
       {Dir[0], Dir[1], Dir[2], "N0NEW,42.52 N,70.96 W,ANN,,,,"}},
      {"a comma typed in a field", "yW1XYZ<Enter><Tab><Tab><Tab>,<F10>",
       {Dir[0], "W1XYZ,42.52 N,70.96 W,Joe;,432 SSB,,,", Dir[2]}},
      {"a comma typed at the call prompt", "yN0,NEW<Enter><F10>", {Dir[0], Dir[1], Dir[2], "N0;NEW,,,,,,,"}},
      {"moving in the grid field leaves the coordinates", "yG4AAA<Enter><Right><Home><Tab><F10>", Dir},
      {"a locator of three characters moves nothing", "yG4AAA<Enter><BS><BS><BS><Tab><F10>", Dir},
      {"the notes, last field and no further", "yK2ABC<Enter><Down><Down><Down><Down><Down><Down><Down>X<F10>",
       {Dir[0], Dir[1], "K2ABC,40.00 N,74.00 W,Bob,,,X,"}},
      {"delete", "yK2ABC<Enter><C-d>y", {Dir[0], Dir[1]}},
      {"delete of a station not there", "yN0NEW<Enter><C-d>y", Dir},
      {"delete declined, then Esc", "yK2ABC<Enter><C-d>n<Esc>", Dir},
      {"Esc leaves without saving", "yW1XYZ<Enter><BS><BS><Esc>", Dir},
      {"refused", "n", Dir},
  };
  for (const EditorCase& c : cases) {
    DirectProgram d;
    Scenario::WriteLines("DIR.NUV", Dir);
    d.Start("y");  // the book is empty
    d.Type(c.keys);
    // The flag is the same for every row, also after a refusal or an Esc, so it does not show that
    // the file differs.
    EXPECT_EQ(d.Run(DirectoryEditor), UtilityOutcome::DirectoryChanged) << c.what;
    EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines(c.file)) << c.what;
  }
}

TEST(DirectoryEditor, ShowsTheStationAndRecomputesTheOtherFields) {
  DirectProgram d;
  Scenario::WriteLines("DIR.NUV", Dir);
  d.Start("y");  // the book is empty
  d.Type("yW1XYZ<Enter>");
  EXPECT_FALSE(d.Run(DirectoryEditor));
  EXPECT_EQ(d.BoxText(3, 2, 39), "Edit the data as desired.  You can even");
  EXPECT_EQ(d.BoxText(3, 4, 39), "overwrite the old one when you save it!");
  EXPECT_EQ(d.BoxText(9, 6, 21), " Call : \x10W1XYZ      \x11");
  // The file holds no locator; this one is worked out from the two coordinate texts.
  EXPECT_EQ(d.BoxText(9, 8, 16), " Grid : \x10" "FN42MM\x11");
  EXPECT_EQ(d.BoxText(9, 9, 17), " Lat. : \x10" "42.52 N\x11");
  // The longitude field is one column wider than the latitude field, enough for a text such as
  // 100.00 W.
  EXPECT_EQ(d.BoxText(9, 10, 18), " Lon. : \x10" "70.96 W \x11");
  EXPECT_EQ(d.BoxText(9, 12, 20), " Name : \x10" "Joe       \x11");
  EXPECT_EQ(d.BoxText(9, 14, 22), "Notes : \x10" "432 SSB     \x11");
  // The editor starts on the grid field, the cursor after its text.
  EXPECT_EQ(d.machine.video().cursorColumn, 29 + 18 + 6);
  EXPECT_EQ(d.machine.video().cursorRow, 3 + 8);

  DirectProgram e;
  Scenario::WriteLines("DIR.NUV", Dir);
  e.Start("y");  // the book is empty
  // Leaving the longitude with Up is what has the grid recomputed, and the script ends there so
  // that the new locator can be read.
  e.Type("yW1XYZ<Enter><Tab><Tab>" + Erase(7) + "0.12 W<Up>");
  EXPECT_FALSE(e.Run(DirectoryEditor));
  // The expected locator combines the new longitude with the latitude text that was not touched.
  EXPECT_EQ(e.BoxText(18, 8, 6), LocatorFromTexts("42.52 N", "0.12 W"));
}

TEST(DirectoryEditor, LocatorTypedGivesBothCoordinateTexts) {
  DirectProgram d;
  Scenario::WriteLines("DIR.NUV", Dir);
  d.Start("y");  // the book is empty
  d.Type("yW1XYZ<Enter>" + Erase(6) + "JO<Tab>");
  EXPECT_FALSE(d.Run(DirectoryEditor));
  EXPECT_EQ(d.BoxText(18, 8, 6), "JO    ");
  // Two letters are enough: JO is filled up to JO55MM, whose middle lies at 55.52 N and 11.04 E.
  // The grid field itself keeps what was typed.
  EXPECT_EQ(d.BoxText(18, 9, 7), "55.52 N");
  EXPECT_EQ(d.BoxText(18, 10, 8), "11.04 E ");

  // A recomputed text shorter than the one shown leaves nothing of it behind.
  DirectProgram e;
  Scenario::WriteLines("DIR.NUV", Dir);
  e.Start("y");  // the book is empty
  e.Type("yW1XYZ<Enter>" + Erase(6) + "FJ05<Tab>");
  EXPECT_FALSE(e.Run(DirectoryEditor));
  // The latitude shrinks from 42.52 N to 5.52 N, seven characters to six, so a blank must cover
  // the old last letter.
  EXPECT_EQ(e.BoxText(9, 9, 17), " Lat. : \x10" "5.52 N \x11");
}

// The order is that of the frequencies as text: 1296 stands before 144 because 2 comes before 4 in
// the second place.
const std::vector<std::string> Freq{"W1XYZ,1296,", "K2ABC,144,"};

TEST(FreqEditor, AddsChangesAndDeletesEntries) {
  // By the same text order, 432 goes to the end and 10 to the top. This editor opens on the
  // frequency, so Shift+Tab is needed to reach the call, and three Backspaces clear 144.
  const std::vector<EditorCase> cases{
      {"a new call sorts in by frequency text", "yN0NEW<Enter>432<F10>", {"W1XYZ,1296,", "K2ABC,144,", "N0NEW,432,"}},
      {"a new call at the top", "yN0NEW<Enter>10<F10>", {"N0NEW,10,", "W1XYZ,1296,", "K2ABC,144,"}},
      {"a changed frequency", "yK2ABC<Enter><BS><BS><BS>50<F10>", {"W1XYZ,1296,", "K2ABC,50,"}},
      {"a changed call overwrites the entry", "yK2ABC<Enter><S-Tab><BS>D<F10>", {"W1XYZ,1296,", "K2ABD,144,"}},
      {"a comma typed in a field", "yK2ABC<Enter><BS><BS><BS>1,2<F10>", {"W1XYZ,1296,", "K2ABC,1;2,"}},
      {"a comma typed at the call prompt", "yN0,NEW<Enter>432<F10>", {"W1XYZ,1296,", "K2ABC,144,", "N0;NEW,432,"}},
      {"delete", "yK2ABC<Enter><C-d>y", {"W1XYZ,1296,"}},
      {"delete of a call not there", "yG3ABC<Enter><C-d>y", Freq},
      {"Esc leaves without saving", "yK2ABC<Enter><BS><Esc>", Freq},
      {"refused", "n", Freq},
  };
  for (const EditorCase& c : cases) {
    DirectProgram d;
    Scenario::WriteLines("FREQ.NUV", Freq);
    d.Start("y");  // the book is empty
    d.Type(c.keys);
    EXPECT_TRUE(d.Run(FreqEditor)) << c.what;
    EXPECT_EQ(Scenario::ReadFile("FREQ.NUV"), CrLfLines(c.file)) << c.what;
  }
}

TEST(FreqEditor, ShowsTheEntry) {
  DirectProgram d;
  Scenario::WriteLines("FREQ.NUV", Freq);
  d.Start("y");  // the book is empty
  d.Type("yK2ABC<Enter>");
  EXPECT_FALSE(d.Run(FreqEditor));
  EXPECT_EQ(d.BoxText(3, 3, 39), "change the callsign-but remember you'll");
  EXPECT_EQ(d.BoxText(9, 6, 21), " Call : \x10K2ABC      \x11");
  // The frequency field has four columns, so 144 is followed by one blank.
  EXPECT_EQ(d.BoxText(9, 8, 14), " Freq : \x10" "144 \x11");
  EXPECT_EQ(d.BoxText(3, 17, 38), "Press <F10> to save this data to disk.");
}

// Esc at the call prompt: the index editor leaves, the other two edit the
// call "Abort" as operators know it, and leave on the field loop's Esc.
TEST(MaintenanceEditors, EscAtTheCallPrompt) {
  DirectProgram index;
  Scenario::WriteLines("INDEX.NUV", Index);
  index.Start("y");  // the book is empty
  index.Type("yK1<Esc>");
  // Leaving at the prompt asks for no reload, whereas the directory editor reports a change even
  // when it is refused.
  EXPECT_EQ(index.Run(IndexEditor), UtilityOutcome::Stay);
  EXPECT_EQ(Scenario::ReadFile("INDEX.NUV"), CrLfLines(Index));

  for (DirectProgram::Utility editor : {DirectoryEditor, FreqEditor}) {
    DirectProgram d;
    // Both files are written in each round because the loop runs the directory editor first and
    // the frequency editor next.
    Scenario::WriteLines("DIR.NUV", Dir);
    Scenario::WriteLines("FREQ.NUV", Freq);
    d.Start("y");  // the book is empty
    d.Type("yK2<Esc>");
    EXPECT_FALSE(d.Run(editor));
    EXPECT_EQ(d.BoxText(9, 6, 21), " Call : \x10" "Abort      \x11") << d.Screen();

    DirectProgram left;
    Scenario::WriteLines("DIR.NUV", Dir);
    Scenario::WriteLines("FREQ.NUV", Freq);
    left.Start("y");
    // The first Esc ends the prompt and the second the field loop. No F10 comes between, so no
    // entry named Abort may turn up in either file.
    left.Type("yK2<Esc><Esc>");
    EXPECT_TRUE(left.Run(editor));
    EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines(Dir));
    EXPECT_EQ(Scenario::ReadFile("FREQ.NUV"), CrLfLines(Freq));
  }
}

struct DialogCase {
  DirectProgram::Utility editor;
  std::string keys;
  std::string line1, line2;
};

TEST(MaintenanceEditors, AskWithTheirOwnTexts) {
  // Rows without keys stop at the opening question, the others at the delete question. The second
  // directory row changes the call before deleting: the question must name K2ABD from the field,
  // not the K2ABC that was looked up.
  const std::vector<DialogCase> cases{
      {IndexEditor, "", "Modify INDEX.NUV file", "Sure you want to change your Index [Y/n] ?"},
      {DirectoryEditor, "", "Modify DIR.NUV file (personals)", "Sure you want to change your DIR [Y/n] ?"},
      {FreqEditor, "", "Modify FREQ.NUV file (sked frequencies)", "Sure you want to change the list [Y/n] ?"},
      {IndexEditor, "yK1ABC<Enter><C-d>", "About to delete K1ABC from INDEX.NUV!", "Ok to proceed [Y/n] ?"},
      {DirectoryEditor, "yK2ABC<Enter><Up>" + Erase(5) + "K2ABD<Down><C-d>", "About to delete K2ABD from DIR.NUV!",
       "Ok to proceed [Y/n] ?"},
      {FreqEditor, "yK2ABC<Enter><C-d>", "About to delete K2ABC from FREQ.NUV!", "Ok to proceed [Y/n] ?"},
  };
  for (const DialogCase& c : cases) {
    DirectProgram d;
    Scenario::WriteLines("INDEX.NUV", Index);
    Scenario::WriteLines("DIR.NUV", Dir);
    Scenario::WriteLines("FREQ.NUV", Freq);
    d.Start("y");  // the book is empty
    d.Type(c.keys);
    // The question is left unanswered, so the run gives back nothing and the dialogue is still on
    // the screen.
    EXPECT_FALSE(d.Run(c.editor)) << c.line1;
    EXPECT_NE(d.Screen().find(c.line1), std::string::npos) << d.Screen();
    EXPECT_NE(d.Screen().find(c.line2), std::string::npos) << d.Screen();
  }
}

}  // namespace
}  // namespace nuv::test
