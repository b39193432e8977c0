// Runs the English weekday window as the program does and performs one
// action, printing what it saw, so a test can watch how the process ends.
//
//   weekday_window_driver empty-field   compute with the month field empty
//   weekday_window_driver exit-button   press the exit button
//   weekday_window_driver close-box     close the window as its title bar does

#include "platform/application/Application.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "tests/support/ModalBoxWatcher.h"
#include "ui/forms/AppForm.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void Print(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Stands for the hidden language window; it only reports being closed.
class MainWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        Print(QStringLiteral("main window closed"));
        event->accept();
    }
};

class CloseReporter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            Print(QStringLiteral("weekday window closed"));
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    // As in the program: hidden windows neither keep it alive nor end it.
    app.setQuitOnLastWindowClosed(false);
    const QString action = argc > 1 ? QString::fromLatin1(argv[1]) : QString();

    ModalBoxWatcher boxes;
    boxes.setOnBox([](const ModalBoxWatcher::Box& box) {
        Print(QStringLiteral("box '%1' over fields '%2' '%3' '%4'")
                  .arg(box.text, Form1->Edit1->text(), Form1->Edit2->text(), Form1->Edit3->text()));
    });
    MainWindow mainWindow;
    TForm1* window = new TForm1(&mainWindow, QStringLiteral(ORVALEN_CLIP_PATH));
    window->FormCreate();
    CloseReporter closeReporter;
    window->installEventFilter(&closeReporter);

    QTimer::singleShot(0, window, [&] {
        if (action == u"empty-field") {
            window->Edit1->setText(QStringLiteral("15"));
            window->Edit3->setText(QStringLiteral("1985"));
            QTest::mouseClick(window->Button1, Qt::LeftButton);
        } else if (action == u"exit-button") {
            QTest::mouseClick(window->Button2, Qt::LeftButton);
        } else if (action == u"close-box") {
            window->close();
        }
    });

    const int status = app.exec();
    Print(QStringLiteral("ended with result '%1' and gauge %2")
              .arg(window->Edit4->text())
              .arg(window->Gauge1->progress()));
    delete window;
    return status;
}
