// The wire frame writer and the reply parser, byte by byte.

#include "commands.h"
#include "linktestutil.h"
#include "protocol.h"

#include <QtTest>

// Checks the frame builders and the byte-at-a-time reply parser directly, with no link or worker
// thread. frameOf and replyOf give each builder a zeroed buffer of FRAME_OVERHEAD plus the payload
// size. feed pushes a stream into parseReplyByte the way the receivers do, stopping at PARSE_DONE.
// Each test can then compare the final parser state and the stored reply bytes. The rows cover
// noise, stray trailer bytes, a wrong checksum, cut streams, and reply lengths that disagree with
// the length byte.
static QByteArray frameOf(const ProtocolRequest& r)
{
    QByteArray out(FRAME_OVERHEAD + r.length, 0);
    const int n = buildRequestFrame(r, reinterpret_cast<uint8_t*>(out.data()));
    out.truncate(n);
    return out;
}

// The builder's return value is ignored, and the buffer is returned at full FRAME_OVERHEAD + data
// size.
static QByteArray replyOf(uint8_t command, const QByteArray& data)
{
    QByteArray out(FRAME_OVERHEAD + data.size(), 0);
    buildReplyFrame(command, reinterpret_cast<const uint8_t*>(data.constData()), uint8_t(data.size()),
                    reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

static void feed(ProtocolRequest& r, const QByteArray& stream)
{
    for (char c : stream) {
        // Stopping here matters: the unknownStatesStartOver rows show that a byte fed in
        // PARSE_DONE resets the parser to PARSE_IDLE, which would lose the finished state.
        if (r.parserState == PARSE_DONE)
            break; // the receivers stop feeding at a complete reply
        parseReplyByte(&r, uint8_t(c));
    }
}

class TestProtocolFrame : public QObject
{
    Q_OBJECT
private slots:
    void requestFrames_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("connect") << int(CMD_CONNECT) << QByteArray()
                                 << QByteArray::fromHex("112233a501020003445566");
        QTest::newRow("chunk read 0/5") << int(CMD_READ_PROGRAM_CHUNK) << bytes({0x00, 0x05})
                                        << QByteArray::fromHex("112233a501f102000579445566");
        QTest::newRow("peq band") << int(CMD_SET_PEQ_BAND) << bytes({7, 3, 0x40, 0x01, 0x96, 0x00, 20, 0x10})
                                  << QByteArray::fromHex("112233a50120080703400196001410"
                                                         "2e"
                                                         "445566");
        // Seventy 0xFF bytes sum far past one byte, so the expected checksum byte only matches if
        // the builder keeps the sum modulo 256.
        QTest::newRow("checksum wraps") << int(CMD_WRITE_KEY_MAP) << QByteArray(70, char(0xFF))
                                        << QByteArray::fromHex("112233a501d446") +
                                               QByteArray(70, char(0xFF)) + QByteArray::fromHex("55445566");
    }
    void requestFrames()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        ProtocolRequest* r = makeRequest(uint8_t(command), payload);
        QCOMPARE(frameOf(*r).toHex(), frame.toHex());
        // makeRequest returns a heap record that this test owns.
        delete r;
    }

    void replyParser_data()
    {
        QTest::addColumn<int>("replyLength");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("state");       // where the parser stops
        QTest::addColumn<QByteArray>("data"); // reply[0 .. replyLength-1]

        const QByteArray info = QByteArray::fromHex("0102030405060708090a0b0c");
        const QByteArray reply12 = replyOf(CMD_CONNECT, info);
        QTest::newRow("clean") << 12 << reply12 << int(PARSE_DONE) << info;
        QTest::newRow("noise before")
            << 12 << QByteArray::fromHex("00ff4455a5") + reply12 << int(PARSE_DONE) << info;
        QByteArray stray = reply12;
        // On a frame ending in the trailer 11 22 33, index size-2 is the 22, so the insert lands
        // before it. The next insert, on the grown array, lands just before the 11.
        stray.insert(stray.size() - 2, QByteArray::fromHex("7e")); // between 11 and 22
        stray.insert(stray.size() - 4, QByteArray::fromHex("00")); // between CHK and 11
        QTest::newRow("stray bytes in trailer") << 12 << stray << int(PARSE_DONE) << info;
        QByteArray bad = reply12;
        // Flips the low bit of the checksum byte, which sits four bytes from the end before the
        // three trailer bytes.
        bad[bad.size() - 4] = char(bad.at(bad.size() - 4) ^ 0x01);
        QTest::newRow("bad checksum") << 12 << bad << int(PARSE_CHECKSUM) << info;
        // Dropping only the final byte leaves the parser waiting in PARSE_END_33.
        QTest::newRow("cut after 11 22")
            << 12 << reply12.left(reply12.size() - 1) << int(PARSE_END_33) << info;
        // Ten bytes of stream reach three bytes into the data. The rest of reply stays at its
        // initial zero.
        QTest::newRow("cut in data") << 12 << reply12.left(10) << int(PARSE_DATA)
                                     << info.left(3) + QByteArray(9, 0);
        QTest::newRow("LEN 0 stores nothing")
            << 12 << replyOf(CMD_CONNECT, QByteArray()) << int(PARSE_DONE) << QByteArray(12, 0);
        // The request fixes how much is taken, whatever LEN says: a longer reply is read
        // short and its checksum no longer matches.
        QTest::newRow("LEN longer than expected")
            << 2 << replyOf(CMD_READ_SETUP_INDEX, bytes({1, 2, 3})) << int(PARSE_CHECKSUM) << bytes({1, 2});
        // A reply length of 0 still completes when the reply carries a data byte.
        QTest::newRow("write with data")
            << 0 << replyOf(CMD_SET_EQ_MODE, bytes({0x12})) << int(PARSE_DONE) << QByteArray();
        QTest::newRow("data holds markers")
            << 6 << replyOf(CMD_READ_LEVELS, QByteArray::fromHex("445566112233")) << int(PARSE_DONE)
            << QByteArray::fromHex("445566112233");
    }
    void replyParser()
    {
        QFETCH(int, replyLength);
        QFETCH(QByteArray, stream);
        QFETCH(int, state);
        QFETCH(QByteArray, data);
        ProtocolRequest r;
        // The expected length comes from the request record, not from the stream.
        r.replyLength = uint8_t(replyLength);
        feed(r, stream);
        QCOMPARE(r.parserState, state);
        // Only the first replyLength bytes are compared, so bytes past them are not checked here.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.reply), replyLength), data);
        // Reply commands are only checked on finished rows that store data; those rows use only
        // these two commands.
        if (state == PARSE_DONE && replyLength > 0)
            QVERIFY(r.replyCommand == CMD_CONNECT || r.replyCommand == CMD_READ_LEVELS);
    }

    void fullLengthReplyStaysInside()
    {
        // The longest reply the length byte allows fills the whole reply buffer and no more.
        ProtocolRequest r;
        r.replyLength = 255;
        const QByteArray data(255, char(0x5A));
        feed(r, replyOf(0x7E, data));
        QCOMPARE(r.parserState, int(PARSE_DONE));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.reply), 255), data);
        // The byte after the 255 stored bytes stays zero, so the parser wrote nothing past them.
        QCOMPARE(r.reply[255], uint8_t(0));
    }

    void unknownStatesStartOver_data()
    {
        QTest::addColumn<int>("state");
        // Rows cover state 1, PARSE_DONE, an out-of-range state and a negative one. All of them
        // must fall back to idle.
        QTest::newRow("unused 1") << 1;
        QTest::newRow("done") << int(PARSE_DONE);
        QTest::newRow("above") << 15;
        QTest::newRow("negative") << -3;
    }
    void unknownStatesStartOver()
    {
        QFETCH(int, state);
        ProtocolRequest r;
        r.parserState = state;
        // A single byte must move the parser to PARSE_IDLE instead of carrying on from the given
        // state.
        parseReplyByte(&r, 0x44);
        QCOMPARE(r.parserState, int(PARSE_IDLE));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProtocolFrame)
#include "tst_protocolframe.moc"
