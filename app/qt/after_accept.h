#pragma once

#include <QDialog>
#include <QMetaObject>
#include <utility>

namespace tavrel {

// Runs the work of an accepted dialog once the dialog has closed. Work done inside its accepted
// signal runs under the dialog's own button and close handling, and whatever that work shows
// (questions, folder choices, progress) lets events through that delete a dialog closing with
// WA_DeleteOnClose while its button is still on the stack. `read` takes what the work needs from
// the dialog while it is there and returns the work.
template <typename Read>
void RunWhenAccepted(QDialog* dialog, QObject* context, Read read) {
    QObject::connect(dialog, &QDialog::accepted, context, [context, read = std::move(read)] {
        QMetaObject::invokeMethod(context, read(), Qt::QueuedConnection);
    });
}

}  // namespace tavrel
