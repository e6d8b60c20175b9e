// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessibility_bus_peer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <thread>
#include <vector>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

// What a bus on the other end of the socket does, up to its reply to the Hello.
enum class Bus { Answers, RepliesWithAnError, RejectsTheUser, NeverAnswers, HangsUp };
// QTest keeps the values of a row by their meta type, so addColumn<Bus> and QFETCH need this. The
// macro specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(Bus)

namespace {

// A bus of this user's own that serves one connection as told, in a thread of its own.
class FakeBus {
public:
    FakeBus(const std::string& socketName, Bus behaviour)
        : listening_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), behaviour_(behaviour)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketName.data(), socketName.size());
        // A path counts its closing NUL, while an abstract name must not, as each byte within the
        // length belongs to it. With sun_path at offset 2, "/ab" gives 2 + 3 + 1 = 6, and a NUL
        // followed by "ab" gives 2 + 3 = 5.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) +
                                                   socketName.size() + (socketName[0] != '\0'));
        if (bind(listening_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listening_, 1) != 0)
            qFatal("no socket to listen on");
        // The socket listens before the thread starts, so a client may connect as soon as the
        // constructor returns and waits in the queue until it is accepted.
        serving_ = std::thread([this] { Serve(); });
    }
    ~FakeBus()
    {
        // Wakes the thread if it still waits in accept, as when the client never connected. The
        // socket is closed only after the join, so the thread cannot use a descriptor number that
        // was given out again.
        shutdown(listening_, SHUT_RDWR);
        serving_.join();
        close(listening_);
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

private:
    // Reads until what came holds the words, or the client has gone.
    static bool ReadUntil(int client, std::string& received, const char* words)
    {
        char block[256];
        // The search covers all that has come so far, so words split between two reads are found,
        // and words that came along with an earlier read need no further one.
        while (received.find(words) == std::string::npos) {
            const ssize_t got = recv(client, block, sizeof block, 0);
            if (got <= 0)
                return false;
            received.append(block, static_cast<std::size_t>(got));
        }
        return true;
    }

    void Serve()
    {
        const int client = accept(listening_, nullptr, nullptr);
        if (client < 0)
            return;
        std::string received;
        const auto say = [client](std::string_view words) {
            // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end
            // the whole test program.
            return send(client, words.data(), words.size(), MSG_NOSIGNAL) ==
                   static_cast<ssize_t>(words.size());
        };
        // A message's first bytes: the byte order, then its type (method return 2, error 3).
        const char reply[] = {'l', behaviour_ == Bus::Answers ? '\2' : '\3', 0, 1};
        switch (behaviour_) {
        case Bus::Answers:
        case Bus::RepliesWithAnError:
            // Each step waits for the one before: the client's first line, the OK, BEGIN, then the
            // reply. The reply follows BEGIN at once, without the Hello being looked at.
            if (ReadUntil(client, received, "\r\n") &&
                say("OK 0123456789abcdef0123456789abcdef\r\n") &&
                ReadUntil(client, received, "BEGIN\r\n"))
                say(std::string_view(reply, sizeof reply));
            break;
        case Bus::RejectsTheUser:
            if (ReadUntil(client, received, "\r\n"))
                say("REJECTED EXTERNAL\r\n");
            break;
        case Bus::NeverAnswers:
        case Bus::HangsUp: break;
        }
        // Reads on to keep the connection open until the client closes it, so a silent bus is not
        // mistaken for one that hung up. The destructor's join therefore relies on the client
        // closing its end.
        if (behaviour_ != Bus::HangsUp)
            ReadUntil(client, received, "\n\n\n");
        close(client);
    }

    int listening_;
    Bus behaviour_;
    std::thread serving_;
};

} // namespace

// A bus is taken only if it answers the Hello as a bus does, in time, and is this user's own.
class AccessibilityBusPeerTest : public QObject {
    Q_OBJECT

private slots:
    void onlyABusThatAnswersIsTaken_data()
    {
        QTest::addColumn<bool>("abstract");
        QTest::addColumn<Bus>("bus");
        QTest::addColumn<bool>("taken");
        QTest::newRow("answers") << false << Bus::Answers << true;
        QTest::newRow("answers, abstract") << true << Bus::Answers << true;
        QTest::newRow("replies with an error") << false << Bus::RepliesWithAnError << false;
        QTest::newRow("rejects the user") << false << Bus::RejectsTheUser << false;
        QTest::newRow("never answers") << false << Bus::NeverAnswers << false;
        QTest::newRow("never answers, abstract") << true << Bus::NeverAnswers << false;
        QTest::newRow("hangs up") << false << Bus::HangsUp << false;
    }

    void onlyABusThatAnswersIsTaken()
    {
        QFETCH(bool, abstract);
        QFETCH(Bus, bus);
        QFETCH(bool, taken);
        // The NUL is made by count, since a string built from the literal "\0" would be empty.
        const std::string socketName = (abstract ? std::string(1, '\0') : std::string()) +
                                       folder_.filePath(QStringLiteral("bus")).toStdString();
        const FakeBus fake(socketName, bus);
        // A bus that never answers keeps the connection open, so in those rows the client has to
        // give up by itself; the short limit keeps them quick.
        QCOMPARE(OwnBusAnswers(socketName, 500ms), taken);
        // The rows share one path, and bind fails where a file is left over. An abstract name has
        // no file and goes with its socket.
        if (!abstract)
            unlink(socketName.c_str());
    }

    // Real buses, which read the Hello as libdbus writes it.
    void aRealBusIsTaken_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("socketName");
        const QString path = folder_.filePath(QStringLiteral("daemon"));
        QTest::newRow("path") << "unix:path=" + path << path.toUtf8();
        QTest::newRow("abstract") << "unix:abstract=" + path << '\0' + path.toUtf8();
    }

    void aRealBusIsTaken()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, socketName);
        QProcess daemon;
        // With --nofork the daemon stays this process's child, so that kill() reaches it.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address"), "--address=" + address});
        // The daemon prints its address once it listens, so the first output means that connecting
        // can work.
        QVERIFY(daemon.waitForReadyRead(10000));
        QVERIFY(OwnBusAnswers(socketName.toStdString(), 10s));
        daemon.kill();
        daemon.waitForFinished();
        // A killed daemon leaves its socket file behind. An abstract name starts with a NUL, so
        // nothing is removed for it.
        unlink(socketName.constData());
    }

    // The socket's file is another user's: the bus listening there may be theirs.
    void aPathOfAnotherUsersIsNotTaken()
    {
        if (geteuid() != 0)
            QSKIP("needs root, to give the socket to another user");
        const passwd* nobody = getpwnam("nobody");
        QVERIFY(nobody);
        const std::string path = folder_.filePath(QStringLiteral("bus")).toStdString();
        const FakeBus fake(path, Bus::Answers);
        // The file exists only since FakeBus bound its socket, so its owner is changed afterwards.
        // The bus itself would answer properly, which leaves the owner as the reason for refusal.
        QCOMPARE(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        QVERIFY(!OwnBusAnswers(path, 10s));
        unlink(path.c_str());
    }

    // A bus that takes no connection off its queue, which is full: connecting would wait.
    void aBusWithAFullQueueIsNotTaken()
    {
        const std::string path = folder_.filePath(QStringLiteral("full")).toStdString();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(listen(listening, 0), 0);
        std::vector<int> waiting;
        // Clients connect until one is turned away, which shows that the queue is full. On Linux a
        // backlog of 0 still lets one wait, so the second fails; 64 merely bounds the loop.
        for (bool queued = true; queued && waiting.size() < 64;) {
            // Non-blocking, or the connect that finds the queue full would wait here for good, as
            // nothing accepts.
            waiting.push_back(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            queued = ::connect(waiting.back(), reinterpret_cast<sockaddr*>(&address),
                               sizeof address) == 0;
        }
        QVERIFY(!OwnBusAnswers(path, 10s));
        for (const int client : waiting)
            close(client);
        close(listening);
        unlink(path.c_str());
    }

    void noBusThereIsNotTaken()
    {
        QVERIFY(!OwnBusAnswers(folder_.filePath(QStringLiteral("none")).toStdString(), 10s));
    }

private:
    // One folder serves all the tests and rows, so each removes the socket files it made.
    QTemporaryDir folder_;
};

QTEST_APPLESS_MAIN(AccessibilityBusPeerTest)
#include "accessibility_bus_peer_test.moc"
