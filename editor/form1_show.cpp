// Showing the selected record: every byte comes from the file that the image's path names at the
// moment it is shown.
#include "form1.h"

#include "record_table.h"
#include "rom_error.h"
#include "text_forms.h"
#include "typed_length.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace {

// All shown bytes are read before any control changes, so a read that fails leaves the window as
// it was.
RecordBytes readShownBytes(const Module1& store, std::int64_t start)
{
    RecordBytes bytes{};
    for (int byte : kShownBytes)
        bytes[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(store.ReadRomValue(bytePosition(start, byte)));
    return bytes;
}

QString text(const std::string& form)
{
    return QString::fromStdString(form);
}

}

void Form1::showRecord()
{
    const int index = Combo1->currentIndex();
    if (index < 0 || index >= static_cast<int>(module1_.OffsetKeys.size()))
        return;
    const std::string& key = module1_.OffsetKeys[static_cast<std::size_t>(index)];
    const auto fail = [&](const QString& message) {
        dialogs_.tell(this, message, UserDialogs::Icon::Warning);
        // Back to the record that the fields still show, so that the name matches them.
        Combo1->setCurrentIndex(shownIndex_);
    };

    try {
        module1_.ReopenIfReplaced();
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2 was replaced or removed, and now %3.")
                 .arg(text(key), QDir::toNativeSeparators(text(module1_.RomPath)), text(error.what())));
        return;
    }
    RecordBytes bytes;
    FileIdentity readFrom;
    try {
        bytes = readShownBytes(module1_, keyToStart(key).value());
        readFrom = module1_.RomFile.identity();
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2.").arg(text(key), text(error.what())));
        return;
    }
    shownIndex_ = index;
    shownImage_ = readFrom;

    using namespace RecordByte;
    setShownText(Text1, text(decimalText(bytes[SpriteLow] + 256u * bytes[SpriteHigh])));
    setShownText(Text2, text(twoDigitHex(bytes[TextPointerHigh])));
    setShownText(Text3, text(twoDigitHex(bytes[TextPointerMiddle])));
    setShownText(Text4, text(twoDigitHex(bytes[TextPointerLow])));
    setShownText(Text5, text(decimalText(bytes[MoveNumber])));
    Text6->setText(text(key));
    Combo2->setCurrentIndex(typeIndexForCode(bytes[Type]));
    applySafetyLock();
    setShownText(Text11, text(decimalText(bytes[ItemNumber])));
    setShownText(Text12, text(plainHex(bytes[OtherItemDataThird])));
    setShownText(Text13, text(plainHex(bytes[OtherItemDataSecond])));
    setShownText(Text14, text(plainHex(bytes[OtherItemDataFirst])));
    if (const auto direction = directionIndexForCode(bytes[Direction])) {
        Combo3->setCurrentIndex(*direction);
    } else {
        // No entry rather than the previous record's direction, which a save would copy here.
        Combo3->setCurrentIndex(-1);
        dialogs_.tell(this, QStringLiteral("Direction is screwed!"), UserDialogs::Icon::None);
    }
    setShownText(Text16, text(plainHex(bytes[EventFlagFirst])));
    setShownText(Text18, text(plainHex(bytes[EventFlagSecond])));
}

void Form1::selectRecord(int index)
{
    Combo1->setCurrentIndex(index);
    showRecord();
}
