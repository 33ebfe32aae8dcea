#pragma once

#include "change_write.h"
#include "image_table.h"
#include "open_image.h"
#include "record_fields.h"
#include "record_on_disk.h"
#include "save_plan.h"

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mordwick {

// One message for the user, and how grave it is.
struct Notice {
    enum class Tone { Plain, Warning, Critical };
    std::string text;
    Tone tone = Tone::Plain;
    bool operator==(const Notice&) const = default;
};

// What a window shows of the record after an act.
struct RecordView {
    int index = -1;
    std::string key;
    RecordBytes bytes{};
    // The fields that take their values from bytes; the others keep what the window holds.
    std::bitset<kFieldCount> fill;
    // A refresh: the boxes keep the cursor and selection where the user left them.
    bool keepsKeyboard = false;
};

// The session's answer to an act, told in this order: the view, then the notices one at a time.
struct SessionAnswer {
    std::optional<RecordView> view; // none: the fields stay as they are
    std::vector<Notice> notices;
    bool announce = false;                 // the shown record has other values: say so to a screen reader
    std::optional<FieldValues> staged;     // a save's parsed values, for the staging boxes
    const RecordField* mend = nullptr;     // a refused save: the field that the user must mend
    bool failed = false;                   // a show that failed: the fields still show the record before
    bool saved = false;                    // a save wrote every byte: the disk holds onDisk() now
};

// One editing session: the open image, its whole table as last read, the shown record, the bytes
// the window showed for each byte of it (the baseline), the fields that the user changed since,
// and the lock. It answers the user's acts with values; the windows show them and ask what it
// asks. Every save reaches the image as one change set (change_apply.h).
class EditingSession {
public:
    // Asked before a save overwrites a change of another program; true to overwrite.
    using ConfirmOverwrite = std::function<bool(const std::string& question)>;

    // Takes over a loaded image (a load builds a new one) and its table as the load read it;
    // shownPath is its path as messages name it.
    void open(OpenImage image, ImageTable table, std::string shownPath);
    // Closes the image; nothing is shown.
    void close();

    const OpenImage& image() const { return image_; }
    // The table as the load read it, each record as its last show, refresh or save found it.
    const ImageTable& table() const { return table_; }
    int shownIndex() const { return shownIndex_; }
    bool isLockOn() const { return lockOn_; }
    void setLock(bool on) { lockOn_ = on; }
    // The guarded fields the user may edit, for the type entry (-1 for none) the window shows.
    GuardedFieldsEnabled editable(int typeEntry) const;

    // A pick: the record as it is on disk now, every field filled.
    SessionAnswer show(int index);
    // The shown record again, as it is on disk now, unless the user changed a field since it was
    // shown; the boxes keep the keyboard where it is.
    SessionAnswer refresh();
    // The user changed a field by typing or picking.
    void noteEdited(const RecordField& field);

    // "Save it!" with the texts that the fields hold: a box's text, a selector's entry name or the
    // empty text for none; slot i for field i of recordFields().
    using FieldTexts = std::array<std::string, kFieldCount>;
    SessionAnswer save(const FieldTexts& texts, const ConfirmOverwrite& confirm);

    // One look at the shown record on disk, cheap enough to repeat; and what the session takes the
    // disk to hold since its last show, refresh or save.
    RecordOnDisk look() const;
    const RecordOnDisk& onDisk() const { return onDisk_; }

private:
    enum class Mode { Pick, Refresh };
    SessionAnswer showAt(int index, Mode mode);
    // A save's steps. checkSave: the plan, or none when a field it writes holds no value (the answer
    // then names it). applyAsked: the save's change set applied, asking first whenever another
    // program changed a byte that it writes since the window showed it, and again for each change
    // found just before the writes; none when the user said no. takeSaved: what the session and
    // the window take from a save that wrote every byte.
    std::optional<std::vector<PlannedWrite>> checkSave(const FieldValues& values, SessionAnswer& answer) const;
    // The file that a save read the record from, and the file offset of the record's byte 0 there.
    struct SavedRecord {
        FileIdentity file;
        std::int64_t start = 0;
    };
    std::optional<WriteOutcome> applyAsked(const std::vector<PlannedWrite>& plan, const std::vector<ByteToWrite>& writes,
                                           const SavedRecord& record, RecordBytes& before, const ConfirmOverwrite& confirm);
    void takeSaved(const std::vector<PlannedWrite>& plan, const RecordOnDisk& saved, SessionAnswer& answer);
    // What a history calls a save of the shown record: "Save it! F8B96 Hero".
    std::string saveLabel() const;
    // The table takes what a show or a save found of a record.
    void keepInTable(int index, const RecordBytes& bytes);
    std::string key() const;
    // The ROM offset of the shown record's byte 0.
    std::int64_t start() const;

    OpenImage image_;
    ImageTable table_;
    std::string shownPath_;
    int shownIndex_ = -1;
    // What the window shows for each byte of the record: a field that the user changed keeps what
    // was shown before the change.
    RecordBytes baseline_{};
    // The record as the session last knew it on disk, with the file it was read from.
    RecordOnDisk onDisk_;
    std::bitset<kFieldCount> edited_;
    bool lockOn_ = true;
};

}
