// Test entry: one QApplication for the whole run, so widget tests can build real windows offscreen.
#include "platform/desktop/type_ahead.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
