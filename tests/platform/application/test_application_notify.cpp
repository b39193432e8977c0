// An exception that escapes a click handler unwinds through Qt's own code
// into Application::notify(). Qt is built without exception cleanups, so
// this path leaks what those frames held; the test runs without leak
// detection and checks only that the error is reported and the program
// goes on.

#include "platform/application/Application.h"
#include "tests/support/ThrowingButtonWindow.h"

#include <QTest>

using namespace orvalen::platform;

class TestApplicationNotify : public QObject {
    Q_OBJECT

private slots:
    void errorEscapingClickHandlerIsReported()
    {
        ThrowingButtonWindow fixture;
        QObject::connect(fixture.failing, &QPushButton::clicked, [&fixture] { fixture.failingHandler(); });
        QVERIFY(fixture.show());

        fixture.checkFailedPressIsReportedAndWindowGoesOn(QStringLiteral("test_application_notify"));
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestApplicationNotify test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application_notify.moc"
