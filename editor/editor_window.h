#pragma once

#include "open_image.h"
#include "field_boxes.h"
#include "record_on_disk.h"
#include "record_table.h"
#include "record_watcher.h"
#include "record_write.h"
#include "save_plan.h"

#include <QMainWindow>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mordwick {

class Announcer;
class UserDialogs;

// The editor window. Owns its controls and the loaded ROM image; every question to the user goes
// through the UserDialogs it is given. The name list is read from programFolder/outside.txt. The
// shown record follows the file as the watch timing says.
class EditorWindow : public QMainWindow {
    Q_OBJECT
    // The window's table of the record's fields names the boxes that show them.
    friend std::span<const FieldBoxes, kFieldCount> fieldBoxes();

public:
    EditorWindow(UserDialogs& dialogs, QString programFolder, WatchTiming watchTiming = {},
                 QWidget* parent = nullptr);

    // For the GoTo window: the keys of the loaded image (empty before a load, replaced by each
    // load), and selecting entry i of the record selector, which shows record i even when it is
    // already selected.
    const std::vector<std::string>& offsetKeys() const { return image_.offsetKeys; }
    void selectRecord(int index);
    UserDialogs& userDialogs() const { return dialogs_; }

signals:
    void gotoRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setTabOrder();

    void loadChosenImage();
    // A pick: the record of the selected entry, as it is on disk now.
    void showRecord();
    // The shown record again, as it is on disk now, unless the user changed a field since it was
    // shown.
    void refreshRecord();
    enum class ShowMode { Pick, Refresh };
    void showRecordAt(int index, ShowMode mode);
    void followFile(WatchTiming timing);
    void saveRecord();
    void applySafetyLock();
    void switchSafetyLock();
    void applyTypeRule();
    void pickRandomRecord();
    void confirmQuit();

    // The accessible names and typed lengths of the record's fields (record_fields.h).
    void describeRecordFields();
    // A refresh gives the bytes that the fields showed before; a pick gives none.
    void showField(const FieldBoxes& boxes, const RecordBytes& bytes, const RecordBytes* refreshedFrom);

    // A save, in steps (editor_save.cpp).
    struct SaveJob {
        std::string key;                // of the record shown
        std::int64_t start = 0;         // where it starts in the file
        std::vector<PlannedWrite> plan; // what this save writes, in order
        // The fields' values as the boxes and selectors hold them: none for a text that is no
        // value, or a selector without an entry.
        FieldValues values;
        // The record on disk just before the writes and the file it was read from, the only one
        // that they may change.
        FileIdentity file;
        RecordBytes bytesBefore{};
    };
    // Check: every field that the save writes holds a value; otherwise a message names the first
    // that does not, the focus goes to it and there is no job.
    std::optional<SaveJob> checkSave();
    // Stage: the staging boxes get the byte texts of the decimal fields and the selectors.
    void stageSave(const SaveJob& job);
    // Read: the record as the file at the image's path holds it now, into the job; a failed
    // outcome when there is none to read (nothing is written then).
    std::optional<RecordWriteOutcome> readBeforeWrites(SaveJob& job);
    // Ask: when another program changed a byte that this save writes since the record was shown,
    // whether to overwrite it; true to go on.
    bool confirmOverwriteOfNewerChange(const SaveJob& job);
    // Write: each planned byte by its own write, its value from the job's values; when one fails, the
    // bytes already written get back their values in bytesBefore (record_write.h).
    RecordWriteOutcome writeSave(const SaveJob& job);
    // Report: a failed save's message; a save that wrote everything says nothing.
    void reportSave(const SaveJob& job, const RecordWriteOutcome& outcome);
    // After a save that wrote everything: the bytes written are what the fields show on disk.
    void takeSavedAsShown(const SaveJob& job);
    // The box or selector that shows a field.
    QWidget* fieldWidget(const FieldBoxes& boxes) const;

    bool isLockOn() const;
    void setGuardedFieldsEnabled(Guard guard, bool enabled);

    UserDialogs& dialogs_;
    const QString programFolder_;
    OpenImage image_;
    // The record that the fields show (its selector entry), -1 before the first show, and its bytes
    // on disk with the file they were read from, as last shown, refreshed or saved: what a save
    // compares the file with before it writes.
    int shownIndex_ = -1;
    RecordOnDisk shownOnDisk_;
    // The fields that the user changed since the record was shown; a refresh leaves them all alone
    // while there is one.
    QSet<const QWidget*> editedFields_;
    RecordWatcher* recordWatcher_ = nullptr;
    // Tells a screen reader what a pick showed and how the lock stands, without moving the focus.
    Announcer* announcer_ = nullptr;

    QComboBox* spriteNameSelector = nullptr;
    QComboBox* typeSelector = nullptr;
    QComboBox* directionSelector = nullptr;
    QLineEdit* spriteNumberBox = nullptr;
    QLineEdit* textPointerHighBox = nullptr;
    QLineEdit* textPointerMiddleBox = nullptr;
    QLineEdit* textPointerLowBox = nullptr;
    QLineEdit* moveNumberBox = nullptr;
    QLineEdit* offsetBox = nullptr;
    QLineEdit* itemNumberBox = nullptr;
    QLineEdit* otherItemDataThirdBox = nullptr;
    QLineEdit* otherItemDataSecondBox = nullptr;
    QLineEdit* otherItemDataFirstBox = nullptr;
    QLineEdit* eventFlagFirstBox = nullptr;
    QLineEdit* eventFlagSecondBox = nullptr;
    // Staging fields, below the visible area: a save puts the byte texts here before writing.
    QLineEdit* spriteHexStaging = nullptr;
    QLineEdit* spriteHighStaging = nullptr;
    QLineEdit* spriteLowStaging = nullptr;
    QLineEdit* moveNumberStaging = nullptr;
    QLineEdit* directionStaging = nullptr;
    QLineEdit* typeStaging = nullptr;
    QLineEdit* itemNumberStaging = nullptr;
    QPushButton* randomOffsetButton = nullptr;
    QPushButton* saveButton = nullptr;

    QAction* loadAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* gotoAction = nullptr;
    QAction* safetyLockAction = nullptr;
};

}
