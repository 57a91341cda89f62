/*
 * Builds the firmware loader test fixture, and its members are constructed in declaration order.
 * The temporary folder comes first, because the context's paths all point into it. Then come the
 * fake clock and prompts, the context, the scripted transport and boot loader sharing that clock,
 * and the link over the transport's backends. The loader comes last, wired to the link, the
 * context and the recording host.
 */
#pragma once
// The loader on the fake clock against the scripted boot loader, with a host that
// records everything it is told.

#include "BootLoaderDevice.h"
#include "FakeClock.h"
#include "RecordingHost.h"
#include "ScriptedPrompts.h"
#include "ScriptedTransport.h"
#include "core/AppContext.h"
#include "firmware/FirmwareLoader.h"
#include "link/DeviceLink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dalto::testing {

class LoaderFixture : public ::testing::Test {
protected:
    LoaderFixture()
    {
        context.state.BusCode = 1;
        context.state.DevicePort = 1;
        link.InitComm();
    }

    // Writes text to image.hex in the temporary folder and returns its path. Every call overwrites
    // the same file. A failed open is recorded as a test failure, but the path is still returned.
    QString writeFile(const QByteArray& text)
    {
        const QString path = folder.filePath(QStringLiteral("image.hex"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir folder;
    FakeClock clock;
    ScriptedPrompts prompts;
    AppContext context{clock, prompts, Paths(folder.path(), folder.path() + "/Dalto_Panel.ini", folder.path())};
    ScriptedTransport line{clock};
    BootLoaderDevice bootLoader{line, clock};
    DeviceLink link{context, line.backends()};
    RecordingHost host;
    firmware::FirmwareLoader loader{link, context, host};
};

} // namespace dalto::testing
