// SPDX-License-Identifier: GPL-3.0-or-later
// The window in French and German: its captions, dialogs and failures in the language of the
// locale, the files it writes the same in every language; and the words of every failure and of
// the summary the same as the core's without a translation.
#include "app/window_language.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <optional>

#include "app/failure_words.h"
#include "app/summary_words.h"
#include "conversion/failures/failure_message.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/run_progress.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

namespace fs = std::filesystem;

// What a test expects to read in one language.
struct LanguageCase {
    // Becomes the suffix of each instantiated test's name through the generator given to
    // INSTANTIATE_TEST_SUITE_P, as in ".../French".
    const char* name;
    // Handed to WindowLanguage in the fixture's constructor, so it selects the language of every
    // window the case starts.
    QLocale locale;
    const char* open;          // btnOpen
    const char* tabs;          // the page captions, joined by "|"
    const char* parameter;     // the header of column 0 of the meta table
    const char* dialogTitle;   // the file-open dialog's
    const char* planFilter;    // its first name filter
    const char* licence;       // the about box's last line
    // Compared only after QString::arg has put the missing plan's path in place of %1, so the
    // quotes around the path are part of what is checked.
    const char* notOpened;     // "Unable to open file \"%1\"", %1 the plan
    const char* parseFault;    // the fault of "these are notes" at line 1, position 5
    const char* dialogEnd;     // the error dialog's last line
    const char* parameterRow;  // the summary's first parameter name
};

// Each entry runs every TEST_P of WindowLanguageTest once. The texts are UTF-8 literals and are
// always read through QString::fromUtf8, so accented letters, the guillemets and the German quotes
// compare as written.
const LanguageCase kLanguages[] = {
    {"French", QLocale(QLocale::French, QLocale::France), "&Ouvrir", "Infos|Points de passage|Vol",
     "Paramètre", "Ouvrir un plan de vol", "Plan de vol JSON (*.JSON)",
     "Licence : GNU GPL version 3 ou ultérieure", "Impossible d'ouvrir le fichier « %1 »",
     "Erreur à la ligne 1, position 5 : Élément inattendu (these).",
     "Appuyez sur Abandonner pour arrêter le programme.", "points de passage"},
    {"German", QLocale(QLocale::German, QLocale::Germany), "Ö&ffnen", "Info|Wegpunkte|Flug",
     "Parameter", "Flugplan öffnen", "JSON-Flugplan (*.JSON)",
     "Lizenz: GNU GPL Version 3 oder neuer", "Die Datei „%1“ kann nicht geöffnet werden",
     "Fehler in Zeile 1, Position 5: Unerwartetes Element (these).",
     "Drücken Sie Beenden, um das Programm zu beenden.", "Wegpunkte"},
};

// Uses the window fixture's startWindow, folder_, failures_, dialogs() and settingsFile(). It adds
// a language whose lifetime sets whether the windows of a test are translated.
class WindowLanguageTest : public WindowProgramTest,
                           public ::testing::WithParamInterface<LanguageCase> {
  protected:
    // The language is in place before the test body starts any window. This is why the captions
    // and dialogs read in the case's language without any further step.
    WindowLanguageTest() { language_.emplace(GetParam().locale); }

    // Reads the captions in page-index order and joins them with '|'. For the German case this
    // gives "Info|Wegpunkte|Flug", which is compared whole against LanguageCase::tabs.
    QString tabCaptions(const TForm1& form) const {
        QStringList captions;
        for (int page = 0; page < form.PageControl1->count(); ++page)
            captions.append(form.PageControl1->tabText(page));
        return captions.join(u'|');
    }

    // The GPX and KML files and the settings file a window writes for the small plan, with
    // trackpoints, KML and the Waypoints page, in the language as it is.
    std::vector<std::string> filesWritten() {
        // The small plan is tour.json in folder_, so the conversion writes tour.gpx and tour.kml
        // beside it.
        const fs::path plan = writeSmallPlan();
        std::unique_ptr<TForm1> form = startWindow();
        // Both options and the current page are set before the plan is opened. The conversion then
        // writes trackpoints and a KML file, and the settings stored on close carry these choices.
        form->cbTrkpt->setChecked(true);
        form->cbKml->setChecked(true);
        form->PageControl1->setCurrentWidget(form->pWaypoints);
        form->openPlans({QString::fromStdString(plan.string())});
        // The close stores the settings, which is why settingsFile() is read only after it.
        form->close();
        // The order gpx, kml, settings is fixed, so the two calls in
        // FilesWrittenAreTheSameInEveryLanguage can be compared index by index.
        std::vector<std::string> files{readFile(folder_ / "tour.gpx"),
                                       readFile(folder_ / "tour.kml"), readFile(settingsFile())};
        // The files are removed so that the second call starts from the same empty folder.
        // Otherwise that call could read the first run's outputs, and its window would restore the
        // first run's stored settings.
        for (const fs::path& file :
             {folder_ / "tour.gpx", folder_ / "tour.kml", fs::path(settingsFile())})
            fs::remove(file);
        return files;
    }

    // Kept in an optional so that one test can reset it and return to English halfway through,
    // without a second fixture.
    std::optional<WindowLanguage> language_;
};

TEST_P(WindowLanguageTest, CaptionsHeadersAndTheSummaryInTheLanguage) {
    // Stops the test if the translation did not load. Otherwise every comparison below would fail
    // against the English text and hide the cause.
    ASSERT_TRUE(language_->translated());
    const LanguageCase& expected = GetParam();
    std::unique_ptr<TForm1> form = startWindow();
    // The captions keep their mnemonic ampersand, as in "Ö&ffnen", so the ampersand's place is
    // checked too.
    EXPECT_EQ(form->btnOpen->text(), QString::fromUtf8(expected.open));
    EXPECT_EQ(tabCaptions(*form), QString::fromUtf8(expected.tabs));
    EXPECT_EQ(form->MetaGrid->model()->headerData(0, Qt::Horizontal).toString(),
              QString::fromUtf8(expected.parameter));
    // The progress bar's cancel button must have some text, and text other than the English
    // "Cancel", so it counts as translated.
    EXPECT_FALSE(form->pbRuns->cancelButton()->text().isEmpty());
    EXPECT_NE(form->pbRuns->cancelButton()->text(), QStringLiteral("Cancel"));
    // Qt's own dialogs in the same language (Qt's translations, qt6-translations-l10n).
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    // The summary's names in the language; its numbers, the plan's keys and values not.
    form->openPlans({QString::fromStdString(writeSmallPlan().string())});
    // Row 0 of the flight summary has its parameter name translated, while its value "3" stays a
    // bare number in every language.
    EXPECT_EQ(form->FlightGrid->model()->data(form->FlightGrid->model()->index(0, 0)).toString(),
              QString::fromUtf8(expected.parameterRow));
    EXPECT_EQ(form->FlightGrid->model()->data(form->FlightGrid->model()->index(0, 1)).toString(),
              QStringLiteral("3"));
    // The meta table's keys come from the plan file and stay as written there, here "title".
    EXPECT_EQ(form->MetaGrid->model()->data(form->MetaGrid->model()->index(0, 0)).toString(),
              QStringLiteral("title"));
}

// French and German captions run longer than the English ones the row was designed for: nothing
// of the button row is cut off or covered, also at the smallest window.
TEST_P(WindowLanguageTest, TheButtonRowMakesRoomForLongerCaptions) {
    // The test checks each neighbour pair of the button row from left to right: cbTrkpt, speRate,
    // lblRate, btnClose.
    std::unique_ptr<TForm1> form = startWindow();
    // The window is shrunk to its smallest allowed size, where cut-off captions would show first.
    form->resize(form->minimumSize());
    // Lets the layout apply the new size before any geometry is read.
    QCoreApplication::processEvents();
    // A width of at least sizeHint means the caption is not cut off. A right edge left of the next
    // control's left edge means the two controls do not overlap.
    EXPECT_GE(form->cbTrkpt->width(), form->cbTrkpt->sizeHint().width());
    EXPECT_LT(form->cbTrkpt->geometry().right(), form->speRate->geometry().left());
    EXPECT_LT(form->speRate->geometry().right(), form->lblRate->geometry().left());
    EXPECT_GE(form->lblRate->width(), form->lblRate->sizeHint().width());
    EXPECT_LT(form->lblRate->geometry().right(), form->btnClose->geometry().left());
    // On a failure the button's own caption is printed, to tell which of the two is too narrow.
    for (const QPushButton* button : {form->btnOpen, form->btnClose})
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}

TEST_P(WindowLanguageTest, DialogsInTheLanguage) {
    const LanguageCase& expected = GetParam();
    std::unique_ptr<TForm1> form = startWindow();
    // The fixture records this file request, which is why exactly one is expected.
    QTest::mouseClick(form->btnOpen, Qt::LeftButton);  // answered with Cancel
    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    EXPECT_EQ(dialogs().fileRequests[0].title, QString::fromUtf8(expected.dialogTitle));
    // QStringList::value(0) gives an empty string when there are no filters, so a missing filter
    // fails the comparison instead of crashing.
    EXPECT_EQ(dialogs().fileRequests[0].nameFilters.value(0),
              QString::fromUtf8(expected.planFilter));

    // The double click shows the about box, whose text is recorded as an information dialog.
    form->FormDblClick();
    ASSERT_EQ(dialogs().informations.size(), 1u);
    EXPECT_TRUE(dialogs().informations[0].text.endsWith(QString::fromUtf8(expected.licence)))
        << dialogs().informations[0].text.toStdString();
}

TEST_P(WindowLanguageTest, FailuresWordedInTheLanguageKeepTheirValues) {
    const LanguageCase& expected = GetParam();
    std::unique_ptr<TForm1> form = startWindow();
    // The name carries guillemets and a literal %1. The comparison fills the template's %1 with
    // this path once, so the window must insert the path unchanged and not treat its %1 as another
    // placeholder.
    const fs::path missing = folder_ / "missing «plan» %1.json";
    const fs::path notes = folder_ / "notes.txt";
    writeFile(notes, "these are notes, not a plan");
    form->openPlans(
        {QString::fromStdString(missing.string()), QString::fromStdString(notes.string())});
    // Both messages are recorded, so the second file is still tried after the first one fails.
    ASSERT_EQ(failures_.messages.size(), 2u);
    EXPECT_EQ(QString::fromStdString(failures_.messages[0]),
              QString::fromUtf8(expected.notOpened).arg(QString::fromStdString(missing.string())));
    // The same parse fault in the case's language, worded with line and position as numbers.
    EXPECT_EQ(QString::fromStdString(failures_.messages[1]),
              QString::fromUtf8(expected.parseFault));
}

TEST_P(WindowLanguageTest, TheErrorDialogInTheLanguage) {
    // Failures go to the application's error dialog, which dialogs().failures records, instead of
    // the fixture's failure list.
    reportThroughTheApplication();
    std::unique_ptr<TForm1> form = startWindow();
    form->openPlans({QString::fromStdString((folder_ / "missing.json").string())});
    ASSERT_EQ(dialogs().failures.size(), 1u);
    // The dialog text must end with the translated last line of instructions and must also contain
    // the missing path.
    EXPECT_TRUE(dialogs().failures[0].text.endsWith(QString::fromUtf8(GetParam().dialogEnd)))
        << dialogs().failures[0].text.toStdString();
    EXPECT_TRUE(dialogs().failures[0].text.contains(
        QString::fromStdString((folder_ / "missing.json").string())));
}

// Compares the files written in the case's language with those written in English, byte for byte.
TEST_P(WindowLanguageTest, FilesWrittenAreTheSameInEveryLanguage) {
    const std::vector<std::string> translated = filesWritten();
    // Destroying the WindowLanguage returns the program to English before the second window is
    // started.
    language_.reset();
    const std::vector<std::string> english = filesWritten();
    ASSERT_EQ(translated.size(), english.size());
    for (std::size_t file = 0; file < english.size(); ++file) {
        // A file that is empty in English would make the equality check pass without proving
        // anything, so emptiness fails the test. The index is printed to name the file: 0 gpx, 1
        // kml, 2 settings.
        EXPECT_FALSE(english[file].empty()) << file;
        EXPECT_EQ(translated[file], english[file]) << file;
    }
}

// Every text of the window's table of texts has a finished translation in both languages: a text
// added to the table without its mark for lupdate would have none.
TEST(WindowTextsTest, EveryTextOfTheTableIsTranslated) {
    // Loads each language's compiled translation from the resource folder ":/i18n". A failed load
    // fails the test at once for that language.
    for (const char* language : {"wayquill_fr", "wayquill_de"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromLatin1(language), QStringLiteral(":/i18n")));
        // Each entry is looked up by its English default text in the window's context. An empty
        // answer from QTranslator means no finished translation; the language and the entry's id
        // are printed.
        for (const LocalisedString& entry : kLocalisedStringDefaults) {
            EXPECT_FALSE(
                translator.translate(kWindowTextContext, entry.defaultText.data()).isEmpty())
                << language << ": " << entry.id;
        }
    }
}

// Without a translation the window words every kind of failure as the converter does.
TEST(WindowTextsTest, EnglishFailureWordsAreTheConvertersText) {
    // One failure of each kind the core reports, some with a %1 or %2 inside their values. These
    // check that the window's wording fills each value once and does not substitute again.
    const std::vector<Failure> failures{
        FileFailure{FileFailure::Kind::NotOpened, "a b.json"},
        FileFailure{FileFailure::Kind::NotRead, "x"},
        FileFailure{FileFailure::Kind::NotCreated, "/t/x.gpx"},
        ParseFault{ParseFault::Kind::InvalidCharacter, 3, 7, "\x01"},
        ParseFault{ParseFault::Kind::StringPastLineEnd, 2, 1, ""},
        ParseFault{ParseFault::Kind::UnexpectedEnd, 9, 0, "EOF"},
        ParseFault{ParseFault::Kind::UnexpectedToken, 1, 5, "these"},
        ParseFault{ParseFault::Kind::EmptyElement, 1, 2, ","},
        ParseFault{ParseFault::Kind::ExpectedSeparator, 4, 4, "x"},
        ParseFault{ParseFault::Kind::ExpectedName, 5, 5, "1"},
        ParseFault{ParseFault::Kind::ExpectedColon, 6, 6, "}"},
        ParseFault{ParseFault::Kind::NumberNotReal, 7, 7, "1e"},
        ParseFault{ParseFault::Kind::NestingTooDeep, 8, 8, "["},
        SectionFailed{"t.json", PlanSection::Meta},
        SectionFailed{"t.json", PlanSection::Takeoff},
        SectionFailed{"t.json", PlanSection::PointsOfInterest},
        SectionFailed{"t.json", PlanSection::Waypoints},
        NotEnoughMemory{},
        NotEnoughMemory{"t %1.json"},
        NoTakeoffElevation{"t.json", {TakeoffUnknown::Reason::NoWaypoints}},
        NoTakeoffElevation{"t.json", {TakeoffUnknown::Reason::NoTerrainFolder}},
        NoTakeoffElevation{"t.json", {TakeoffUnknown::Reason::NoTile, TileKey{46, 7}, "/srtm"}},
        NoTakeoffElevation{"t.json",
                           {TakeoffUnknown::Reason::TileUnreadable, TileKey{-1, -1}, "/srtm"}},
        NoTakeoffElevation{"t.json", {TakeoffUnknown::Reason::NoGround}},
        WouldReplacePlan{OutputDocument::Gpx, "x.gpx"},
        WouldReplacePlan{OutputDocument::Kml, "x.kml"},
        AlreadyWritten{OutputDocument::Kml, "gpx/t.kml", "a/t.json"},
        StandardOutputNotWritten{},
        PictureNameWithoutType{"route.jpg"},
        ProgramFault{std::nullopt, "bad %2"},
        ProgramFault{"t.json", "vector"},
        WouldReplacePlan{OutputDocument::FollowedPlan, "t-terrain.json"},
    };
    // With no WindowLanguage alive, the window's wording must equal the core's failureText
    // character for character.
    for (const Failure& failure : failures)
        EXPECT_EQ(failureWords(failure).toStdString(), failureText(failure));
    using Reason = FollowRefused::Reason;
    // Reused by the refusal whose reason is the missing takeoff elevation.
    const TakeoffUnknown noTile{TakeoffUnknown::Reason::NoTile, TileKey{46, 7}, "/srtm"};
    // Designated initializers set only the fields each reason uses, so the other fields keep their
    // defaults. This also checks that the wording reads only the fields that belong to the reason.
    const std::vector<FollowRefused> refusals{
        {.planFileName = "t.json", .reason = Reason::TooFewWaypoints},
        {.planFileName = "t.json", .reason = Reason::SectionFailed, .section = PlanSection::Meta},
        {.planFileName = "t.json",
         .reason = Reason::SectionFailed,
         .section = PlanSection::Waypoints},
        {.planFileName = "t.json", .reason = Reason::AltitudeNotNumber, .waypoint = 3},
        {.planFileName = "t.json", .reason = Reason::WaypointsNotList},
        {.planFileName = "t.json", .reason = Reason::NoTakeoffElevation, .takeoff = noTile},
        {.planFileName = "t.json", .reason = Reason::LegNotMeasured, .waypoint = 2},
        {.planFileName = "t.json",
         .reason = Reason::NoGround,
         .waypoint = 1,
         .tile = TileKey{46, 7},
         .tileState = TileState::Missing},
        {.planFileName = "t.json",
         .reason = Reason::NoGround,
         .waypoint = 4,
         .tile = TileKey{-1, -1},
         .tileState = TileState::Unreadable},
        {.planFileName = "t.json",
         .reason = Reason::AboveHeightLimit,
         .waypoint = 2,
         .height_m = 130.25,
         .limit_m = 120.0},
        {.planFileName = "t.json",
         .reason = Reason::TooCloseToGround,
         .waypoint = 1,
         .height_m = 6.0,
         .tolerance_m = 5.0},
    };
    // Each refusal is turned into a Failure by value, so it is worded through the same
    // failureWords path as the list above.
    for (const Failure failure : refusals)
        EXPECT_EQ(failureWords(failure).toStdString(), failureText(failure));
    // Settings failures have their own pair of wording functions and are checked the same way.
    const SettingsFailure notWellFormed = SettingsNotWellFormed{"/h/.wayquill", 2, 3, "bad tag"};
    EXPECT_EQ(settingsFailureWords(notWellFormed).toStdString(),
              settingsFailureText(notWellFormed));
}

// The summary's words: none changed without a translation; in French, the words only.
TEST(WindowTextsTest, SummaryWordsLeaveNumbersAndUnknownTextsAlone) {
    // Row 0 of the table holds the column headers even after clear(). The added rows therefore
    // start at 1, which is why the French check reads row + 1.
    PlanTable summary({"Parameter", "Value"});
    summary.clear();
    // The values mix numbers, counts, times and tile names with words. The last row has a
    // parameter the window does not know, so it must pass through untouched.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"estimated flight time", "at least 0:02:10 (2 legs without speed)"},
        {"estimated flight time", "over 1000000000000:00:00 (1 leg without speed)"},
        {"batteries", "2 (0:20:00 each)"},
        {"takeoff elevation (m)", "512.3 (typed)"},
        {"takeoff elevation (m)", "683.2 (ground at waypoint 1)"},
        {"above the height limit", "none"},
        {"above the height limit", "1 leg, up to 131.0"},
        {"terrain tiles", "N46E007, N46E008 (missing), S01W001 (unreadable)"},
        {"path length (m)", "640.0"},
        {"a row the window does not know", "none"},
    };
    for (const auto& [parameter, value] : rows) {
        summary.addRow();
        summary.setCell(0, summary.lastRow(), parameter);
        summary.setCell(1, summary.lastRow(), value);
    }
    // No WindowLanguage is alive here, so every cell, headers included, must come back exactly as
    // given.
    const PlanTable english = summaryInWindowLanguage(summary);
    for (std::size_t row = 0; row < summary.rowCount(); ++row) {
        for (std::size_t column = 0; column < 2; ++column)
            EXPECT_EQ(english.cell(column, row), summary.cell(column, row)) << row;
    }

    // The French language stays alive for the rest of the test and governs the next call to
    // summaryInWindowLanguage.
    const WindowLanguage french(QLocale(QLocale::French, QLocale::France));
    const PlanTable shown = summaryInWindowLanguage(summary);
    // Only words change. For example, "none" becomes "aucun" in the height-limit row but stays
    // "none" in the unknown row, so a value is translated only through its row's known parameter.
    // Numbers, times and tile names are kept as they are.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"temps de vol estimé", "au moins 0:02:10 (2 segments sans vitesse)"},
        {"temps de vol estimé", "plus de 1000000000000:00:00 (1 segment sans vitesse)"},
        {"batteries", "2 (0:20:00 chacune)"},
        {"altitude du décollage (m)", "512.3 (saisie)"},
        {"altitude du décollage (m)", "683.2 (sol au point de passage 1)"},
        {"au-dessus de la hauteur max.", "aucun"},
        {"au-dessus de la hauteur max.", "1 segment, jusqu'à 131.0"},
        {"dalles de terrain", "N46E007, N46E008 (absente), S01W001 (illisible)"},
        {"longueur du trajet (m)", "640.0"},
        {"a row the window does not know", "none"},
    };
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(shown.cell(0, row + 1), expected[row].first);
        EXPECT_EQ(shown.cell(1, row + 1), expected[row].second);
    }
}

// The lambda turns each case's name into the test name suffix, French or German.
INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wayquill::testing
