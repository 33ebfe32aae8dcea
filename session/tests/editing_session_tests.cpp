/*
 * Drives EditingSession through saves, refreshes and changes made to the file behind its back, and
 * compares its answers and the file with what each data row expects. A row of the first test is a
 * list of steps that run() carries out on two windows sharing one fixture file; a step's further
 * events run inside the session's question callback, while the save is still under way. The other
 * two tests use a single session: one for saves refused over a field's text, one for what a
 * refresh reports after the file changed.
 */
#include "editing_session.h"

#include "field_named.h"
#include "image_opening.h"
#include "record_table.h"
#include "rom_fixture.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace mordwick;

namespace {

constexpr int kRecord = 5;
// Where the record's byte 0 lies in the file; the events on disk add a record byte or a count of
// kept bytes to it.
constexpr std::int64_t kStart = recordStart(kRecord);

// One act in an order of events: the user's, another program's, or the file's.
struct Event {
    // Type, Lock, Save and Refresh go to the window's session; the last three act on the file
    // alone, and no session is told of them.
    enum class Act { Type, Lock, Save, Refresh, OtherWrite, CutShort, RenamedOver };
    Act act;
    int window = 0;          // which of the two windows acts
    std::string field{};     // Type: the field's name; and its text
    std::string text{};
    int byte = 0;            // OtherWrite, RenamedOver: the record byte and its new value;
    int value = 0;           // CutShort: how many bytes of the record the file keeps
    bool lockOn = true;      // Lock
    std::vector<bool> answers{}; // Save: the answer to each question, in order (Overwrite: true)
};

// A step of a sequence: an event, and for a save what happens while its first question is open
// (events of their own, not steps, so that a step never holds steps).
struct Step : Event {
    // Not explicit, so that rows read as lists of events.
    Step(Event event, std::vector<Event> meanwhile = {})
        : Event(std::move(event)), whileAsked(std::move(meanwhile))
    {
    }
    // These run at the save's first question, before its answer is given, so the save has to cope
    // with a file that changed after it was compared.
    std::vector<Event> whileAsked;
};

// The text is in the field's own form: "34" for Move # is decimal 34, while "44" for an Event Flag
// byte is 0x44.
Event typed(std::string field, std::string text, int window = 0)
{
    return {Step::Act::Type, window, std::move(field), std::move(text)};
}
Event locked(bool on, int window = 0)
{
    Event event{Step::Act::Lock, window};
    event.lockOn = on;
    return event;
}
// With no answers a question counts as cancelled and is still recorded in asked, so an unexpected
// question makes the row fail. A save with whileAsked needs at least one answer, or run() would
// repeat those events at every question.
Step saved(std::vector<bool> answers = {}, std::vector<Event> whileAsked = {}, int window = 0)
{
    Event event{Step::Act::Save, window};
    event.answers = std::move(answers);
    return {std::move(event), std::move(whileAsked)};
}
Event refreshed(int window = 0)
{
    return {Step::Act::Refresh, window};
}
Event written(int byte, int value)
{
    return {Step::Act::OtherWrite, 0, {}, {}, byte, value};
}
// The count of kept bytes goes into value; the 0 before it fills the byte slot, which this act
// does not read.
Event cutShort(int keptBytes)
{
    return {Step::Act::CutShort, 0, {}, {}, 0, keptBytes};
}
Event renamedOver(int byte, int value)
{
    return {Step::Act::RenamedOver, 0, {}, {}, byte, value};
}

using Steps = std::vector<Step>;
using ByteValues = std::vector<std::pair<int, int>>;

// What a window holds: each field's text as the session's answers fill it and the user types it, a
// selector's entry by its name (empty for none); and what it was told and asked.
struct Window {
    EditingSession session;
    // Handed to save() as they stand, so a text that present() leaves stale here is what the next
    // save parses.
    EditingSession::FieldTexts texts;
    QStringList told;
    QStringList asked; // the fields that each question named

    // Takes over the texts of those fields whose fill bit is set. A field that the session leaves
    // out, such as one the user has edited, keeps its text, and an answer without a view changes
    // no text at all.
    void present(const SessionAnswer& answer)
    {
        if (answer.view)
            for (const RecordField& field : recordFields())
                if (answer.view->fill.test(fieldIndex(field)))
                    texts[fieldIndex(field)] = shownText(field, answer.view->bytes);
        for (const Notice& notice : answer.notices)
            told << QString::fromStdString(notice.text);
    }

    static std::string shownText(const RecordField& field, const RecordBytes& bytes)
    {
        const FieldValue value = fieldValue(field, bytes);
        if (field.form != TextForm::Entry)
            return fieldText(field, value);
        // Unlike fieldText(), which words an unknown code as two hex digits, this gives an empty
        // text, as a selector without an entry would show.
        const auto entry = entryOfCode(field, static_cast<std::uint8_t>(value));
        return entry ? fieldEntries(field)[static_cast<std::size_t>(*entry)] : "";
    }
};

// The names between the parentheses of an overwrite question.
QString namedFields(const std::string& question)
{
    const QString text = QString::fromStdString(question);
    const qsizetype open = text.indexOf(QLatin1String(" ("));
    // Skips the space and the opening parenthesis and stops before the closing one: a question
    // containing ("Move #"). gives "Move #" with its quotes, which is how the rows spell it.
    return text.mid(open + 2, text.indexOf(QLatin1String(").")) - open - 2);
}

OpenImage imageAt(const QString& path)
{
    OpenImage image;
    image.path = path.toStdString();
    image.reader = openImage(image.path);
    image.offsetKeys = allOffsetKeys();
    return image;
}

// The image at path opened in session as a load opens it, its table read.
void openIn(EditingSession& session, const QString& path, const std::string& shownPath)
{
    OpenImage image = imageAt(path);
    // The table is read from the image first, because the next line moves the image into the
    // session.
    ImageTable table = readImageTable(image);
    session.open(std::move(image), std::move(table), shownPath);
}

}

// QTest stores row data by metatype; these make the two list types known to addColumn() and
// QFETCH.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(ByteValues)

// The editing session with no window: orders of events, with the bytes on disk checked at the end.
class EditingSessionTests : public QObject {
    Q_OBJECT

private slots:
    // QTest runs a _data slot first and then the slot of the same name once for each row it added.
    void ordersOfEvents_data();
    void ordersOfEvents();
    void refusedSaveNamesTheFieldToMend_data();
    void refusedSaveNamesTheFieldToMend();
    void refreshAnswers_data();
    void refreshAnswers();

private:
    void run(const Event& step, const std::vector<Event>& whileAsked, RomFixture& rom, std::array<Window, 2>& windows);
    QByteArray movedAway_; // what the file held when another was renamed over it
};

void EditingSessionTests::ordersOfEvents_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<ByteValues>("onDisk"); // the record's bytes that differ from how it began
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("told");

    using namespace RecordByte;
    const std::vector<bool> overwrite{true};
    // 302 is 0x012E, so the low byte is 0x2E and the high byte 0x01. With the lock on, the first
    // save leaves the Event Flag byte alone and asks nothing, but its answer must bring the new 44
    // into the window; otherwise the second save, with the lock off, would write the old value
    // over it.
    QTest::newRow("a byte the save left shows the other program's change, and the next save keeps it")
        << Steps{typed("sprite_number", "302"), written(EventFlagFirst, 0x44), saved(), locked(false),
                 typed("move_number", "34"), saved()}
        << ByteValues{{SpriteLow, 0x2E}, {SpriteHigh, 0x01}, {EventFlagFirst, 0x44}, {MoveNumber, 34}}
        << QStringList{} << 0;
    QTest::newRow("the same for Item #")
        << Steps{typed("sprite_number", "302"), written(ItemNumber, 0x77), saved(), locked(false), saved()}
        << ByteValues{{SpriteLow, 0x2E}, {SpriteHigh, 0x01}, {ItemNumber, 0x77}} << QStringList{} << 0;
    QTest::newRow("the same for Other Item Data")
        << Steps{typed("move_number", "1"), written(OtherItemDataFirst, 0x77), saved(), locked(false), saved()}
        << ByteValues{{MoveNumber, 1}, {OtherItemDataFirst, 0x77}} << QStringList{} << 0;
    // Here the new type, code 2, is what lets the second save write Item #, with the lock still
    // on; the 0x77 survives if the first save refreshed that field.
    QTest::newRow("the same with a change of Type in place of the lock")
        << Steps{typed("move_number", "1"), written(ItemNumber, 0x77), saved(), typed("type", "Item"), saved()}
        << ByteValues{{MoveNumber, 1}, {ItemNumber, 0x77}, {Type, 2}} << QStringList{} << 0;
    // Window 1 saves 0x44 while window 0 still holds the older value. Window 0's first save must
    // pick the change up, so that its second, unlocked one writes 0x44 again.
    QTest::newRow("the same between two windows")
        << Steps{locked(false, 1), typed("event_flag_6", "44", 1), saved({}, {}, 1), typed("move_number", "1"), saved(),
                 locked(false), saved()}
        << ByteValues{{MoveNumber, 1}, {EventFlagFirst, 0x44}} << QStringList{} << 0;
    // The locked save in the middle skips the edited byte, so it neither asks nor loses the typed
    // 55; the question comes when the unlocked save is about to replace 0x44.
    QTest::newRow("a field the user changed keeps the text, and its save asks")
        << Steps{typed("event_flag_6", "55"), written(EventFlagFirst, 0x44), refreshed(), saved(), locked(false),
                 saved(overwrite)}
        << ByteValues{{EventFlagFirst, 0x55}} << QStringList{"\"Event Flag, byte 6\""} << 0;
    // Move # is in question although the user never touched it, because the save writes it too. On
    // Cancel the typed 300 stays out of the file as well.
    QTest::newRow("cancelled: nothing written")
        << Steps{typed("sprite_number", "300"), written(MoveNumber, 0x50), saved({false})}
        << ByteValues{{MoveNumber, 0x50}} << QStringList{"\"Move #\""} << 0;
    // 300 is 0x012C. The second question names just the byte that changed during the first. After
    // both answers Move # and the Text Pointer byte are back at their first values, so only the
    // sprite bytes are listed as different.
    QTest::newRow("a change while the question is open is named, and overwritten when the user says so")
        << Steps{typed("sprite_number", "300"), written(MoveNumber, 0x50),
                 saved({true, true}, {written(TextPointerLow, 0x77)})}
        << ByteValues{{SpriteLow, 0x2C}, {SpriteHigh, 0x01}}
        << QStringList{"\"Move #\"", "\"Text Pointer, byte 9\""} << 0;
    // The first answer alone must write nothing: after Cancel on the second question both outside
    // changes stand and the sprite bytes are untouched.
    QTest::newRow("a change while the question is open is kept on Cancel")
        << Steps{typed("sprite_number", "300"), written(MoveNumber, 0x50),
                 saved({true, false}, {written(TextPointerLow, 0x77)})}
        << ByteValues{{MoveNumber, 0x50}, {TextPointerLow, 0x77}}
        << QStringList{"\"Move #\"", "\"Text Pointer, byte 9\""} << 0;
    // Byte 12 belongs to no field and is never written, so its change needs no consent and must
    // outlast the save.
    QTest::newRow("a change to a byte the save leaves, while the question is open, asks nothing more")
        << Steps{typed("sprite_number", "300"), written(MoveNumber, 0x50), saved(overwrite, {written(12, 0x77)})}
        << ByteValues{{SpriteLow, 0x2C}, {SpriteHigh, 0x01}, {12, 0x77}} << QStringList{"\"Move #\""} << 0;
    // The new file is made from the fixture's own image, which lacks the 0x50 written to disk
    // earlier, so Direction is the one difference expected at this path.
    QTest::newRow("renamed over while the question is open: refused, the new file untouched")
        << Steps{typed("sprite_number", "300"), written(MoveNumber, 0x50), saved(overwrite, {renamedOver(Direction, 4)})}
        << ByteValues{{Direction, 4}} << QStringList{"\"Move #\""} << 1;
    // The file keeps the record's bytes 0 to 2. No difference is listed because those must end as
    // they began, even if the save had already written some of them.
    QTest::newRow("cut short while the question is open: the bytes written before the end put back")
        << Steps{typed("sprite_number", "300"), written(MoveNumber, 0x50), saved(overwrite, {cutShort(3)})}
        << ByteValues{} << QStringList{"\"Move #\""} << 1;
}

// Carries out one event. It calls itself for events under a question, but passes them no events of
// their own, so it goes one level deep.
void EditingSessionTests::run(const Event& step, const std::vector<Event>& whileAsked, RomFixture& rom,
                              std::array<Window, 2>& windows)
{
    Window& window = windows[static_cast<std::size_t>(step.window)];
    switch (step.act) {
    case Step::Act::Type: {
        const RecordField& field = *fieldNamed(step.field);
        window.texts[fieldIndex(field)] = step.text;
        // The session learns here that the field was edited, not what was typed; the text reaches
        // it with the next save.
        window.session.noteEdited(field);
        break;
    }
    case Step::Act::Lock:
        window.session.setLock(step.lockOn);
        break;
    case Step::Act::Save: {
        std::size_t question = 0;
        // save() calls this for each question and waits for the result, so the nested events
        // really happen in the middle of the save.
        window.present(window.session.save(window.texts, [&](const std::string& text) {
            window.asked << namedFields(text);
            if (question == 0)
                for (const Event& meanwhile : whileAsked)
                    run(meanwhile, {}, rom, windows);
            // The count moves on only when there is an answer to give; past the last one the reply
            // is Cancel.
            return question < step.answers.size() && step.answers[question++];
        }));
        break;
    }
    case Step::Act::Refresh:
        window.present(window.session.refresh());
        break;
    case Step::Act::OtherWrite:
        rom.overwriteOnDisk(kStart + step.byte, static_cast<std::uint8_t>(step.value));
        break;
    case Step::Act::CutShort:
        rom.cutShortOnDisk(kStart + step.value);
        break;
    case Step::Act::RenamedOver:
        // The bytes must be taken before the replacement, since afterwards the path leads to the
        // new file. They include earlier outside writes and nothing of the save in progress.
        movedAway_ = rom.fileBytes();
        rom.setRecord(kRecord, {{step.byte, static_cast<std::uint8_t>(step.value)}});
        rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
        break;
    }
}

void EditingSessionTests::ordersOfEvents()
{
    QFETCH(Steps, steps);
    QFETCH(ByteValues, onDisk);
    QFETCH(QStringList, asked);
    QFETCH(int, told);
    const auto renames = [](const Step& step) {
        return std::any_of(step.whileAsked.begin(), step.whileAsked.end(),
                           [](const Event& meanwhile) { return meanwhile.act == Step::Act::RenamedOver; });
    };
    // Rows that rename a file over another are skipped where the fixture gives a reason why that
    // cannot be done. The check looks at events under a question, which is where the rows put
    // them.
    if (std::any_of(steps.begin(), steps.end(), renames))
        if (const char* why = RomFixture::cannotReplace(RomFixture::Replacement::RenamedOver))
            QSKIP(why);
    // QTest runs all rows on the same object, so bytes left from a rename row would otherwise be
    // compared in a later one.
    movedAway_.clear();
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    // The record before any event; the row's differences are laid over it further down.
    QByteArray expected = rom.recordOnDisk(kRecord);
    const QByteArray image = rom.fileBytes();
    // Gives a path at which the first file can still be read after another has taken its name.
    const QString first = rom.keepFileOnDisk();
    // Both windows show the record before the first step, so either may hold values that a later
    // step makes stale.
    std::array<Window, 2> windows;
    for (Window& window : windows) {
        openIn(window.session, rom.path(), rom.path().toStdString());
        window.present(window.session.show(kRecord));
    }

    for (const Step& step : steps)
        run(step, step.whileAsked, rom, windows);

    for (const auto& [byte, value] : onDisk)
        expected[byte] = static_cast<char>(value);
    // Nothing written outside the record, and nothing past the end of a file cut short.
    const QByteArray now = rom.fileBytes();
    // For a shorter file the row's byte list plays no part: what is left must equal the start of
    // the first image. Otherwise the whole file is compared, with the expected record set into
    // that image.
    if (now.size() < image.size())
        QCOMPARE(now, image.left(now.size()));
    else
        QCOMPARE(now, QByteArray(image).replace(kStart, kRecordSize, expected));
    // Window 0's questions and messages are the ones checked; window 1 serves to change the file.
    QCOMPARE(windows[0].asked, asked);
    QCOMPARE(windows[0].told.size(), told);
    // A file moved away by a rename over got nothing of the save.
    if (!movedAway_.isEmpty())
        QCOMPARE(fileBytesAt(first), movedAway_);
}

void EditingSessionTests::refusedSaveNamesTheFieldToMend_data()
{
    QTest::addColumn<std::string>("field");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<QString>("message");

    // One more than 65535, the most that two bytes hold.
    QTest::newRow("Sprite # too large") << std::string("sprite_number") << std::string("65536") << true
                                        << "\"Sprite #\" must be a whole number from 0 to 65535. Nothing was saved.";
    QTest::newRow("a Text Pointer byte of three digits")
        << std::string("text_pointer_10") << std::string("100") << true
        << "\"Text Pointer, byte 10\" must be one or two hexadecimal digits, 00 to FF (empty for 0). Nothing was saved.";
    // An empty text means 0 for a hex field but is no decimal number. The lock must be off here,
    // because with it on a Person's Item # is not written and its text would not matter.
    QTest::newRow("Item # of a Person, lock off") << std::string("item_number") << std::string("") << false
                                                  << "\"Item #\" must be a whole number from 0 to 255. Nothing was saved.";
}

void EditingSessionTests::refusedSaveNamesTheFieldToMend()
{
    QFETCH(std::string, field);
    QFETCH(std::string, text);
    QFETCH(bool, lockOn);
    QFETCH(QString, message);
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    const QByteArray image = rom.fileBytes();
    Window window;
    openIn(window.session, rom.path(), rom.path().toStdString());
    window.present(window.session.show(kRecord));
    window.session.setLock(lockOn);
    // Set without noteEdited(), so the save must judge the text it is given, whether or not the
    // field was reported as edited.
    window.texts[fieldIndex(*fieldNamed(field))] = text;

    // Says yes to any question, so that if nothing is written, the refusal and not a Cancel is the
    // cause.
    const SessionAnswer answer = window.session.save(window.texts, [](const std::string&) { return true; });

    // Compares addresses: mend must point to the very element of the field table that fieldNamed()
    // finds.
    QCOMPARE(answer.mend, fieldNamed(field));
    QCOMPARE(answer.notices.size(), 1u);
    QCOMPARE(QString::fromStdString(answer.notices[0].text), message);
    QVERIFY(!answer.staged);
    QCOMPARE(rom.fileBytes(), image);
}

enum class DiskChange { SameBytes, MoveNumber, UnknownDirection, CutShort, Removed };
Q_DECLARE_METATYPE(DiskChange)

void EditingSessionTests::refreshAnswers_data()
{
    QTest::addColumn<DiskChange>("change");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("shown");    // the answer has a view
    QTest::addColumn<bool>("announce");
    QTest::addColumn<QString>("notice"); // how the one message begins, the system's reason left out

    QTest::newRow("the same bytes written") << DiskChange::SameBytes << false << true << false << QString();
    QTest::newRow("another value") << DiskChange::MoveNumber << false << true << true << QString();
    // An edit holds the whole refresh back: no view, no announcement and no message, although
    // another field's byte changed.
    QTest::newRow("a field edited: nothing") << DiskChange::MoveNumber << true << false << false << QString();
    // A code without an entry does not stop the record from being shown, so this row expects a
    // view and a message together.
    QTest::newRow("a direction that is none")
        << DiskChange::UnknownDirection << false << true << true << QStringLiteral("Direction is screwed!");
    // With 5 bytes kept, byte 5 is the first one missing: F8BEB + 5 = F8BF0.
    QTest::newRow("cut short inside the record")
        << DiskChange::CutShort << false << false << false
        << QStringLiteral("Record F8BEB cannot be shown: offset F8BF0 (byte 5 of record F8BEB) lies past the end of "
                          "the file.");
    QTest::newRow("removed")
        << DiskChange::Removed << false << false << false
        << QStringLiteral("Record F8BEB cannot be shown: game.smc was replaced or removed, and now it cannot be "
                          "opened: ");
}

void EditingSessionTests::refreshAnswers()
{
    QFETCH(DiskChange, change);
    QFETCH(bool, edited);
    QFETCH(bool, shown);
    QFETCH(bool, announce);
    QFETCH(QString, notice);
    if (change == DiskChange::Removed)
        if (const char* why = RomFixture::cannotReplace(RomFixture::Replacement::Removed))
            QSKIP(why);
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    EditingSession session;
    openIn(session, rom.path(), "game.smc");
    const SessionAnswer picked = session.show(kRecord);
    // A record that the user picks fills all fields and is announced, and its view does not keep
    // the keyboard; the refresh below must differ in that last point.
    QVERIFY(picked.view && picked.announce && picked.notices.empty());
    QVERIFY(picked.view->fill.all() && !picked.view->keepsKeyboard);
    // Deliberately not the field that changes on disk: an edit anywhere in the record is enough.
    if (edited)
        session.noteEdited(*fieldNamed("text_pointer_9"));

    switch (change) {
    case DiskChange::SameBytes:
        // Writes the record's current bytes over themselves, so the file is written to but its
        // content stays the same.
        rom.overwriteOnDisk(kStart, QByteArrayView(rom.recordOnDisk(kRecord)));
        break;
    case DiskChange::MoveNumber:
        rom.overwriteOnDisk(kStart + RecordByte::MoveNumber, 70);
        break;
    case DiskChange::UnknownDirection:
        rom.overwriteOnDisk(kStart + RecordByte::Direction, 9);
        break;
    case DiskChange::CutShort:
        rom.cutShortOnDisk(kStart + 5);
        break;
    case DiskChange::Removed:
        rom.replaceOnDisk(RomFixture::Replacement::Removed);
        break;
    }
    const SessionAnswer refreshed = session.refresh();

    QCOMPARE(refreshed.view.has_value(), shown);
    if (shown)
        QVERIFY(refreshed.view->keepsKeyboard);
    QCOMPARE(refreshed.announce, announce);
    // A message alone is no failure: the unknown direction has one and still a view. An edited
    // record has neither and has not failed either.
    QCOMPARE(refreshed.failed, !notice.isEmpty() && !shown);
    QCOMPARE(refreshed.notices.size(), notice.isEmpty() ? 0u : 1u);
    if (!notice.isEmpty())
        QVERIFY2(QString::fromStdString(refreshed.notices[0].text).startsWith(notice), refreshed.notices[0].text.c_str());
    // Told once: the next refresh finds nothing new to say.
    if (shown)
        QVERIFY(session.refresh().notices.empty());
}

// Starts a core application without the GUI part, so the tests need no display.
QTEST_GUILESS_MAIN(EditingSessionTests)
#include "editing_session_tests.moc"
