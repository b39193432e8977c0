// The baseline the program's start-up is measured against: what a bare Qt
// Widgets program costs for the same steps. One QApplication, a small window
// with two radio buttons and a button. The button says "OK" and opens a
// message box, or with --about says "About" and opens a window showing the
// same logo picture stretched over its area, with a button that closes (and
// disposes of) it. With --mnemonic it is a field and a "&Result" button that
// puts a weekday name into the field: Qt's own mnemonic, Alt+R, untouched.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void OpenAboutWindow()
{
    auto* about = new QWidget;
    about->setAttribute(Qt::WA_DeleteOnClose);
    auto* logo = new QLabel(about);
    logo->setGeometry(8, 8, 265, 145);
    logo->setPixmap(QPixmap(QStringLiteral(":/bare/logo.jpg")));
    logo->setScaledContents(true);
    auto* close = new QPushButton(QStringLiteral("Close"), about);
    close->setGeometry(96, 168, 89, 25);
    QObject::connect(close, &QPushButton::clicked, about, &QWidget::close);
    about->resize(282, 198);
    about->show();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool about = app.arguments().contains(QStringLiteral("--about"));

    if (app.arguments().contains(QStringLiteral("--mnemonic"))) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Edit4"));
        layout->addWidget(field);
        auto* result = new QPushButton(QStringLiteral("&Result"));
        layout->addWidget(result);
        QObject::connect(result, &QPushButton::clicked, field, [field] { field->setText(QStringLiteral("Friday")); });
        window.show();
        window.activateWindow();
        field->setFocus();
        return app.exec();
    }

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QRadioButton(QStringLiteral("English")));
    layout->addWidget(new QRadioButton(QStringLiteral("Bulgarian")));
    auto* button = new QPushButton(about ? QStringLiteral("About") : QStringLiteral("OK"));
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &window, [&window, about] {
        if (about)
            OpenAboutWindow();
        else
            QMessageBox::information(&window, QStringLiteral("bare"), QStringLiteral("Hello"));
    });
    window.show();
    return app.exec();
}
