#pragma once

#include "open_image.h"
#include "record_fields.h"
#include "record_table.h"
#include "save_plan.h"

#include <QMainWindow>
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
// through the UserDialogs it is given. The name list is read from programFolder/outside.txt.
class EditorWindow : public QMainWindow {
    Q_OBJECT
    // The table of the record's fields names the boxes that show them.
    friend std::span<const RecordField> recordFields();

public:
    EditorWindow(UserDialogs& dialogs, QString programFolder, QWidget* parent = nullptr);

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
    void showRecord();
    void saveRecord();
    void applySafetyLock();
    void switchSafetyLock();
    void applyTypeRule();
    void pickRandomRecord();
    void confirmQuit();

    // The accessible names and typed lengths of the record's fields (record_fields.h).
    void describeRecordFields();
    void showField(const RecordField& field, const RecordBytes& bytes);

    // A save, in steps (editor_save.cpp).
    struct SaveJob {
        std::string key;                // of the record shown
        std::int64_t start = 0;         // where it starts in the file
        std::vector<PlannedWrite> plan; // what this save writes, in order
        // Slot i for field i of recordFields(): the number of a decimal field, once checked.
        std::vector<std::optional<std::uint32_t>> numbers;
    };
    struct WriteFailure {
        bool replaced; // the path names another file now, or none
        QString reason;
    };
    struct SaveOutcome {
        std::size_t written = 0; // bytes written, before a failure or all of them
        std::optional<WriteFailure> failure;
    };
    // Check: every field that the save writes holds a value; otherwise a message names the first
    // that does not, the focus goes to it and there is no job.
    std::optional<SaveJob> checkSave();
    // Stage: the staging boxes get the byte texts of the decimal fields and the selectors.
    void stageSave(const SaveJob& job);
    // Write: each planned byte by its own write, read from its box now; stops at a failure.
    SaveOutcome writeSave(const SaveJob& job);
    // Report: a failed write's message; a save that wrote everything says nothing.
    void reportSave(const SaveJob& job, const SaveOutcome& outcome);

    bool isLockOn() const;
    void setGuardedFieldsEnabled(Guard guard, bool enabled);

    UserDialogs& dialogs_;
    const QString programFolder_;
    OpenImage image_;
    // The record that the fields show (its selector entry) and the file it was read from, which is
    // the only file a save of it may write; -1 before the first show.
    int shownIndex_ = -1;
    FileIdentity shownImage_;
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
