// The program itself, run as a user runs it, for what it does with its options before it opens a window.

#include "SoundFile.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int RATE = 22050;
constexpr int WAIT_MS = 60000;

// A second of silence as a sound file.
QString WriteSilence(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("voice.wav");
    EXPECT_TRUE(testsupport::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, RATE, 1, std::vector<float>(RATE)));
    return path;
}
} // namespace

TEST(ProgramTest, AVoiceFileForTheMicrophoneIsReadBeforeTheWindowIsOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    // With no display to open, the program ends just after it has taken its options.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VR_APP_PROGRAM), {"--microphone", WriteSilence(dir), "--data", dir.filePath("data")});
    ASSERT_TRUE(program.waitForFinished(WAIT_MS));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("no display")) << said.toStdString();
}
