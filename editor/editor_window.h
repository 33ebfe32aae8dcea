#pragma once

#include "clocked_wait.h"
#include "editing_session.h"
#include "field_boxes.h"
#include "record_watcher.h"

#include <QMainWindow>
#include <QString>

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

// The editor window. Owns its controls and the editing session (editing_session.h), to which it
// passes the user's acts and whose answers it shows; every question to the user goes through the
// UserDialogs it is given. The name list is read from programFolder/outside.txt. The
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
    std::span<const std::string> offsetKeys() const { return session_.image().offsetKeys; }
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
    // shown. A refresh that cannot show it tells why only once the file has had time to settle
    // (each change that the watch tells of, a file growing too, starts the wait again), and then
    // what is true at that moment: a rewrite in pieces ends in a refresh, not a message.
    void refreshRecord();
    void tellWhyRefreshFailed();
    void followFile(WatchTiming timing);
    // Does nothing while a save's question is open (see the .cpp).
    void saveRecord();
    // keepFocus: a box that the rules close while it has the keyboard stays where it is, read-only,
    // until the focus leaves it, as after a refresh that turned the type.
    void applySafetyLock(bool keepFocus = false);
    void switchSafetyLock();
    void applyTypeRule();
    void pickRandomRecord();
    void confirmQuit();

    // The accessible names and typed lengths of the record's fields (record_fields.h).
    void describeRecordFields();
    // A refresh keeps the keyboard where it is in a box whose text changes.
    void showField(const FieldBoxes& boxes, const RecordBytes& bytes, bool keepsKeyboard);

    // What the session answered: the view, the announcement, the staging boxes, the messages.
    void present(const SessionAnswer& answer);
    // Each field's text as a save reads it: a box's text, a selector's entry name or none.
    EditingSession::FieldTexts fieldTexts() const;
    // The staging boxes get the byte texts of the decimal fields and the selectors.
    void stageSave(const FieldValues& values);
    // The box or selector that shows a field.
    QWidget* fieldWidget(const FieldBoxes& boxes) const;

    void setGuardedFieldsEnabled(Guard guard, bool enabled, bool keepFocus = false);

    UserDialogs& dialogs_;
    const QString programFolder_;
    // The image, the shown record and what the user changed: everything but the widgets.
    EditingSession session_;
    RecordWatcher* recordWatcher_ = nullptr;
    ClockedWait* refreshFailureWait_ = nullptr;
    // Tells a screen reader what a pick showed and how the lock stands, without moving the focus.
    Announcer* announcer_ = nullptr;
    bool saving_ = false;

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
    // Staging fields, below the visible area: after the checks, a save shows here the byte texts of
    // the values it parsed.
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
