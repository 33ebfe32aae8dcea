#pragma once

#include "open_image.h"
#include "record_on_disk.h"
#include "record_watcher.h"

#include <QMainWindow>
#include <QSet>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mordwick {

class UserDialogs;

// The editor window. Owns its controls and the loaded ROM image; every question to the user goes
// through the UserDialogs it is given. The name list is read from programFolder/outside.txt. The
// shown record follows the file as the watch timing says.
class EditorWindow : public QMainWindow {
    Q_OBJECT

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
    void applyTypeRule();
    void pickRandomRecord();
    void confirmQuit();

    bool isLockOn() const;
    void setItemFieldsEnabled(bool enabled);
    void setOtherDataFieldsEnabled(bool enabled);
    // The box that a save writes from, by its object name.
    QLineEdit* writtenBox(std::string_view name) const;

    UserDialogs& dialogs_;
    const QString programFolder_;
    OpenImage image_;
    // The record that the fields show (its selector entry), -1 before the first show, and its bytes
    // on disk with the file they were read from, as last shown, refreshed or saved. The file is the
    // only one a save of it may write.
    int shownIndex_ = -1;
    RecordOnDisk shownOnDisk_;
    // The fields that the user changed since the record was shown; a refresh leaves them all alone
    // while there is one.
    QSet<const QWidget*> editedFields_;
    RecordWatcher* recordWatcher_ = nullptr;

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
