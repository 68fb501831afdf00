#pragma once
// Small pieces the administration dialogs share.

#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class TMsgForm;

namespace SystemUi {
// The help button of a group: opens the manual pop-up for the screen (form name without
// "T"), when the program has it.
QPushButton *helpButton(QWidget *parent, TMsgForm *form, const QString &formName);
// A read failure inside a slot becomes the system's message; true when body ran through.
bool guarded(const std::function<void()> &body);
} // namespace SystemUi
