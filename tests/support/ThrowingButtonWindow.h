#pragma once
// A shown, active window with a button whose click handler fails with a
// conversion error half-way, and a second button that just works: enough to
// see that a failed press is reported, abandoned, and that the window stays
// usable.

#include "tests/support/ModalBoxWatcher.h"
#include "texts/IntegerText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QWidget>

struct ThrowingButtonWindow {
    QWidget window;
    QPushButton* failing = new QPushButton("Convert", &window);
    QPushButton* working = new QPushButton("Other", &window);
    int started = 0;  // handler entered
    int finished = 0; // handler ran past the conversion
    int workingClicks = 0;

    ThrowingButtonWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(failing);
        layout->addWidget(working);
        QObject::connect(working, &QPushButton::clicked, [this] { ++workingClicks; });
    }

    void failingHandler()
    {
        ++started;
        orvalen::ParseInteger("1a");
        ++finished;
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Clicks the failing button twice and the working one once, and checks
    // that each failure showed one error box titled `title` and nothing else.
    void checkFailedPressIsReportedAndWindowGoesOn(const QString& title)
    {
        ModalBoxWatcher boxes;

        QTest::mouseClick(failing, Qt::LeftButton);

        QCOMPARE(started, 1);
        QCOMPARE(finished, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().text, "'1a' is not a valid integer value.");
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().parent, &window);

        QVERIFY(!failing->isDown());
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(started, 2);
        QCOMPARE(boxes.count(), 2);
        QTest::mouseClick(working, Qt::LeftButton);
        QCOMPARE(workingClicks, 1);
        QCOMPARE(boxes.count(), 2);
    }
};
