#pragma once
// Test helper: answers every modal box or dialog that opens while it lives,
// and records what each one showed.
//
//   ModalBoxWatcher boxes;                 // install before the action
//   QTest::mouseClick(button, Qt::LeftButton);
//   QCOMPARE(boxes.count(), 1);
//   QCOMPARE(boxes.last().text, "...");
//   QCOMPARE(boxes.last().icon, QMessageBox::Critical);
//
// It watches the Show event of every modal top-level widget in the
// application. Once the box's own event loop runs, the box is answered:
// a QMessageBox by clicking its escape button (its default button, or the
// first button, when there is none), any other QDialog by accept(), other
// modal windows by close(). So exec() returns as if the user pressed OK.
//
// setOnBox() runs a callback while the box is still open, before it is
// answered, for tests that check what else is true at that moment (e.g.
// whether a window is visible behind the greeting). A box opened from inside
// the callback is handled the same way.

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class ModalBoxWatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;                          // as the box shows it; empty for non-message dialogs
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;  // standard buttons it offered
        QPointer<QWidget> parent;              // the window it was opened over
        QString description;                   // what screen readers are told it says
        QString accessibleText;                // its text interface's whole text, if it has one
    };

    ModalBoxWatcher() { qApp->installEventFilter(this); }
    ~ModalBoxWatcher() override { qApp->removeEventFilter(this); }

    int count() const { return int(m_boxes.size()); }
    const Box& at(int i) const { return m_boxes.at(std::size_t(i)); }
    const Box& last() const { return m_boxes.back(); }
    const std::vector<Box>& boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

    void setOnBox(std::function<void(const Box&)> callback) { m_onBox = std::move(callback); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !widget->isModal())
            return false;

        Box box;
        box.title = widget->windowTitle();
        box.parent = widget->parentWidget();
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
            box.description = accessible->text(QAccessible::Description);
            if (QAccessibleTextInterface* text = accessible->textInterface())
                box.accessibleText = text->text(0, text->characterCount());
        }
        if (auto* message = qobject_cast<QMessageBox*>(widget)) {
            box.text = shownText(message->text(), message->textFormat());
            box.icon = message->icon();
            box.buttons = message->standardButtons();
        }
        m_boxes.push_back(box);

        // Answer from inside the box's own event loop, after exec() started.
        QPointer<QWidget> guarded(widget);
        QTimer::singleShot(0, widget, [this, guarded, box] {
            if (m_onBox)
                m_onBox(box);
            if (guarded)
                answer(guarded);
        });
        return false;
    }

private:
    // What a text of that format shows: Qt reads an automatic one as rich
    // text whenever it looks like markup, and then "<b>x" is a bold "x".
    static QString shownText(const QString& text, Qt::TextFormat format)
    {
        const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
        if (!rich)
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    static void answer(QWidget* widget)
    {
        if (auto* message = qobject_cast<QMessageBox*>(widget)) {
            QAbstractButton* button = message->escapeButton();
            if (!button)
                button = message->defaultButton();
            if (!button && !message->buttons().isEmpty())
                button = message->buttons().constFirst();
            if (button) {
                button->click();
                return;
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(widget)) {
            dialog->accept();
            return;
        }
        widget->close();
    }

    std::vector<Box> m_boxes;
    std::function<void(const Box&)> m_onBox;
};
