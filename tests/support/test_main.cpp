// Test entry: one QApplication for the whole run, so widget tests can build real windows offscreen.
#include "platform/desktop/type_ahead.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A test that ends with a mouse button down in QTest's memory turns every later QTest::mouseMove of
// the run into a drag: it fails, and the next test starts with the buttons up.
class BotonesSueltos : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (QTestPrivate::qtestMouseButtons == Qt::NoButton)
            return;
        ADD_FAILURE() << "the test left mouse buttons down (" << int(QTestPrivate::qtestMouseButtons)
                      << "): end a press or a double click with its release";
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings never touch the user's own store during tests.
    QTemporaryDir settingsHome;
    qputenv("VANTORESCA_SETTINGS_DIR", settingsHome.path().toUtf8());
    QApplication app(argc, argv);
    // The program's own modality, so window tests run as the user's windows do.
    desktop::installTypeAhead();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new BotonesSueltos);
    return RUN_ALL_TESTS();
}
