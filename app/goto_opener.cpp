#include "goto_opener.h"

#include "editor_window.h"
#include "goto_window.h"
#include "offset_lookup.h"

#include <QEvent>

namespace mordwick {

GotoOpener::GotoOpener(EditorWindow& editor) : editor_(editor)
{
    connect(&editor_, &EditorWindow::gotoRequested, this, &GotoOpener::open);
    editor_.installEventFilter(this);
}

GotoOpener::~GotoOpener()
{
    delete dialog_;
}

GotoWindow* GotoOpener::dialog() const
{
    return dialog_;
}

bool GotoOpener::eventFilter(QObject*, QEvent* event)
{
    // EditorWindow accepts every close, and its close ends the program: the dialog goes too, shown or hidden.
    if (event->type() == QEvent::Close && dialog_)
        dialog_->close();
    return false;
}

void GotoOpener::open()
{
    if (!dialog_)
        dialog_ = new GotoWindow(editor_.userDialogs(), [editor = &editor_](std::string_view key) {
            // The keys as the editor holds them now, read at each search, since a load replaces
            // them; keys and selector entries are made together, so a found index can be selected.
            const auto index = findOffsetKey(key, editor->offsetKeys());
            if (index)
                editor->selectRecord(*index);
            return index.has_value();
        });
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

}
