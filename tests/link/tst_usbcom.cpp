// usb_com over a scripted HID backend: report splitting, reply reassembly, opening.

#include "usbcom.h"

#include <QtTest>

#include <deque>

namespace
{

// State shared by ScriptBackend and every ScriptDevice it creates: tests set the fields to steer
// the results and read them afterwards to see what usb_com did.
struct Script {
    QList<QByteArray> written;     // every report handed to write()
    std::deque<QByteArray> toRead; // input reports; an empty entry reads as a time-out
    int writeResult = -2;          // -2: the full length
    // Compared with the already incremented read count, so 1 fails the first read and 2 the
    // second; 0 never matches, because the count is at least 1 by then.
    int readError = 0;             // the n-th read returns -1 (1-based; 0 never)
    int reads = 0;
    int lastTimeout = -1;
    int initCalls = 0;
    bool initOk = true;
    bool present = true;
    // Raised in the ScriptDevice constructor and lowered in its destructor, so it shows whether
    // usb_com deletes the devices it obtained.
    int liveDevices = 0;
};

class ScriptDevice : public IHidDevice
{
public:
    explicit ScriptDevice(Script& s) : s(s) { ++s.liveDevices; }
    ~ScriptDevice() override { --s.liveDevices; }
    int write(const uint8_t* data, size_t length) override
    {
        s.written.append(QByteArray(reinterpret_cast<const char*>(data), int(length)));
        // The sentinel -2 reports the full length as written; any other value is returned as the
        // device's result.
        return s.writeResult == -2 ? int(length) : s.writeResult;
    }
    int readTimeout(uint8_t* data, size_t length, int timeoutMs) override
    {
        s.lastTimeout = timeoutMs;
        if (++s.reads == s.readError)
            return -1;
        // An empty queue and an empty entry both return 0 bytes, which is how a time-out is
        // played.
        if (s.toRead.empty())
            return 0;
        const QByteArray r = s.toRead.front();
        s.toRead.pop_front();
        // The copy is cut to the caller's buffer length, as a real report read would be.
        const int n = qMin(int(length), int(r.size()));
        std::memcpy(data, r.constData(), size_t(n));
        return n;
    }
    bool setNonBlocking(bool) override { return true; }

private:
    Script& s;
};

class ScriptBackend : public IHidBackend
{
public:
    Script s;
    bool init() override
    {
        ++s.initCalls;
        return s.initOk;
    }
    IHidDevice* open(uint16_t vendorId, uint16_t productId) override
    {
        // No device is returned when present is false or the ids differ from USB_VENDOR_ID and
        // USB_PRODUCT_ID. Each success allocates a new device, which usb_com is expected to delete
        // (see liveDevices).
        if (!s.present || vendorId != USB_VENDOR_ID || productId != USB_PRODUCT_ID)
            return nullptr;
        return new ScriptDevice(s);
    }
};

// Builds a test frame: a five-byte prefix, the command, the data length, the data, a checksum and
// a three-byte suffix; reply swaps the prefix and suffix sets. The checksum keeps the low 7 bits
// of 1 + command + length + data bytes, so command 0x02 with no data gives 3. A frame is always 11
// bytes longer than its data.
QByteArray frame(int command, const QByteArray& data, bool reply)
{
    QByteArray f = reply ? QByteArray::fromHex("445566a501") : QByteArray::fromHex("112233a501");
    f.append(char(command)).append(char(data.size())).append(data);
    int sum = 1 + command + data.size();
    for (char c : data)
        sum += uint8_t(c);
    f.append(char(sum & 0x7F));
    f.append(reply ? QByteArray::fromHex("112233") : QByteArray::fromHex("445566"));
    return f;
}

// Cuts the frame into HID_REPORT_DATA-byte pieces and pads the last piece with zeros, giving the
// input reports a device would send; an empty frame gives no reports.
QList<QByteArray> reportsOf(const QByteArray& f)
{
    QList<QByteArray> r;
    for (int at = 0; at < f.size(); at += HID_REPORT_DATA) {
        QByteArray part = f.mid(at, HID_REPORT_DATA);
        part.append(QByteArray(HID_REPORT_DATA - part.size(), 0));
        r.append(part);
    }
    return r;
}

} // namespace

class TestUsbCom : public QObject
{
    Q_OBJECT
private slots:
    void writesFullReports_data()
    {
        // A frame is the payload plus 11 bytes, so 12 gives 23, 53 gives 64 and 54 gives 65. The
        // rows thus expect one report to carry 64 frame bytes and the 65th byte to need a second
        // report.
        QTest::addColumn<int>("payload");
        QTest::addColumn<int>("reports");
        QTest::newRow("23-byte frame") << 12 << 1;
        QTest::newRow("64-byte frame") << 53 << 1;
        QTest::newRow("65-byte frame") << 54 << 2;
        QTest::newRow("81-byte frame") << 70 << 2;
        QTest::newRow("128-byte frame") << 117 << 2;
    }
    void writesFullReports()
    {
        QFETCH(int, payload);
        QFETCH(int, reports);
        ScriptBackend backend;
        usb_com usb;
        usb.setBackend(&backend);
        QVERIFY(usb.open());
        // The payload is full of reply-header bytes: they must not end the frame.
        QByteArray data;
        for (int i = 0; i < payload; ++i)
            data.append(char(QByteArray::fromHex("445566").at(i % 3)));
        const QByteArray f = frame(0xD4, data, false);
        // writeFrame returns the frame length on success, not the number of report bytes written.
        QCOMPARE(usb.writeFrame(reinterpret_cast<const uint8_t*>(f.constData()), f.size()), f.size());
        QCOMPARE(backend.s.written.size(), reports);
        QByteArray carried;
        for (const QByteArray& r : backend.s.written) {
            // Every report handed to the device is HID_REPORT_SIZE bytes long, starts with report
            // id 0 and carries frame bytes followed by zero padding.
            QCOMPARE(r.size(), HID_REPORT_SIZE);
            QCOMPARE(r.at(0), char(0)); // report id
            carried.append(r.mid(1));
        }
        QCOMPARE(carried.left(f.size()), f);
        QCOMPARE(carried.mid(f.size()), QByteArray(carried.size() - f.size(), 0));
    }

    void refusedWrites()
    {
        ScriptBackend backend;
        usb_com usb;
        usb.setBackend(&backend);
        const QByteArray f = frame(0x02, {}, false);
        const auto* p = reinterpret_cast<const uint8_t*>(f.constData());
        // With no device open the frame is refused before anything is written.
        QCOMPARE(usb.writeFrame(p, f.size()), -1); // no device
        QVERIFY(usb.open());
        // Both a zero length and a length above HID_FRAME_BUFFER are refused.
        QCOMPARE(usb.writeFrame(p, 0), -1);
        QCOMPARE(usb.writeFrame(p, HID_FRAME_BUFFER + 1), -1);
        // Any result other than the full report length counts as a failed write, whether it is a
        // short or odd count or the device's -1.
        backend.s.writeResult = f.size() + 1; // the system took a short report
        QCOMPARE(usb.writeFrame(p, f.size()), -1);
        backend.s.writeResult = -1;
        QCOMPARE(usb.writeFrame(p, f.size()), -1);
    }

    void readsFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("reports");
        QTest::addColumn<int>("readError");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("expected");
        // info carries 12 data bytes and fits one report at 23 bytes; chunk carries 66 data bytes
        // and needs two reports at 77 bytes.
        const QByteArray info = frame(0x02, QByteArray(12, char(0x44)), true);
        const QByteArray chunk = frame(0xF1, QByteArray(66, char(0x11)), true);
        QTest::newRow("one report") << reportsOf(info) << 0 << int(info.size()) << info;
        QTest::newRow("two reports") << reportsOf(chunk) << 0 << int(chunk.size()) << chunk;
        QTest::newRow("silent") << QList<QByteArray>() << 0 << 0 << QByteArray();
        // Silence on the first read and a missing second report both give 0, an incomplete frame;
        // a read error on the first or second report gives -1.
        QTest::newRow("second report missing") << reportsOf(chunk).mid(0, 1) << 0 << 0 << QByteArray();
        QTest::newRow("read error") << reportsOf(info) << 1 << -1 << QByteArray();
        QTest::newRow("error on second report") << reportsOf(chunk) << 2 << -1 << QByteArray();
        // One leading byte pushes the reply prefix off byte 0, and the frame is not searched for
        // elsewhere.
        QByteArray noisy = QByteArray::fromHex("00") + info;
        QTest::newRow("header not at the start") << reportsOf(noisy) << 0 << 0 << QByteArray();
        QByteArray badTail = info;
        badTail[badTail.size() - 1] = 0x34;
        // The changed byte sits in the suffix, so the suffix is no longer where the length byte
        // says the frame ends.
        QTest::newRow("trailer not where LEN puts it") << reportsOf(badTail) << 0 << 0 << QByteArray();
        QByteArray badTail2 = chunk;
        // The second-to-last byte of the 77-byte chunk lies in the second report, so the suffix is
        // checked after reassembly too.
        badTail2[badTail2.size() - 2] = 0;
        QTest::newRow("trailer broken in second report") << reportsOf(badTail2) << 0 << 0 << QByteArray();
        // A length byte larger than two reports can carry: incomplete, nothing copied past
        // the buffer.
        QByteArray huge = QByteArray::fromHex("445566a501d5ff") + QByteArray(57, char(0x33));
        QTest::newRow("length beyond two reports")
            << (QList<QByteArray>() << huge << QByteArray(64, char(0x33))) << 0 << 0 << QByteArray();
        // The length byte 0x75 is 117, and 117 + 11 makes 128 bytes, exactly two reports. The
        // suffix therefore lands at offsets 61 to 63 of the second report, frame bytes 125 to 127.
        QByteArray edge = QByteArray::fromHex("445566a501d575") + QByteArray(57, 0);
        QByteArray edgeTail(64, 0);
        edgeTail.replace(61, 3, QByteArray::fromHex("112233"));
        QTest::newRow("length filling both reports")
            << (QList<QByteArray>() << edge << edgeTail) << 0 << 128 << edge + edgeTail;
    }
    void readsFrames()
    {
        QFETCH(QList<QByteArray>, reports);
        QFETCH(int, readError);
        QFETCH(int, result);
        QFETCH(QByteArray, expected);
        ScriptBackend backend;
        backend.s.toRead.assign(reports.begin(), reports.end());
        backend.s.readError = readError;
        usb_com usb;
        usb.setBackend(&backend);
        QVERIFY(usb.open());
        // Eight guard bytes past HID_FRAME_BUFFER are filled with 0xEE; the final loop checks that
        // no row makes readFrame write into them.
        uint8_t out[HID_FRAME_BUFFER + 8];
        std::memset(out, 0xEE, sizeof out);
        QCOMPARE(usb.readFrame(out), result);
        // Every row, the silent ones included, must read with HID_READ_TIMEOUT_MS.
        QCOMPARE(backend.s.lastTimeout, HID_READ_TIMEOUT_MS);
        if (result > 0)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), result), expected);
        for (int i = HID_FRAME_BUFFER; i < int(sizeof out); ++i)
            QCOMPARE(out[i], uint8_t(0xEE));
    }

    void opening()
    {
        ScriptBackend backend;
        usb_com usb;
        usb.setBackend(&backend);
        uint8_t out[HID_FRAME_BUFFER];
        QCOMPARE(usb.readFrame(out), -1); // nothing open

        // A failed init leaves the object closed and is tried again on the next open, which is why
        // two init calls are counted.
        backend.s.initOk = false;
        QVERIFY(!usb.open());
        QVERIFY(!usb.isOpen());
        backend.s.initOk = true; // initialisation is tried again
        QVERIFY(usb.open());
        QCOMPARE(backend.s.initCalls, 2);
        QVERIFY(usb.device.load() != nullptr);

        // Opening an already open object deletes its device before taking a new one, so one device
        // stays alive; close deletes it and clears device.
        QVERIFY(usb.open()); // the open device is released first
        QCOMPARE(backend.s.liveDevices, 1);
        usb.close();
        QCOMPARE(backend.s.liveDevices, 0);
        QVERIFY(usb.device.load() == nullptr);
        usb.close(); // harmless

        backend.s.present = false;
        QVERIFY(!usb.open());
        // With another vendor id the backend returns no device, so open fails even though a device
        // is present.
        usb.vendorId = 0x1234;
        backend.s.present = true;
        QVERIFY(!usb.open()); // another vendor's device is not ours
    }

    void defaultBackendServesEveryObject()
    {
        ScriptBackend backend;
        // Objects without setBackend use the default backend. After the default is cleared, close
        // must still delete the devices the objects already hold.
        usb_com::setDefaultBackend(&backend);
        usb_com a, b;
        QVERIFY(a.open());
        QVERIFY(b.open());
        QCOMPARE(backend.s.liveDevices, 2);
        usb_com::setDefaultBackend(nullptr);
        a.close();
        b.close();
        QCOMPARE(backend.s.liveDevices, 0);
    }
};

QTEST_GUILESS_MAIN(TestUsbCom)
#include "tst_usbcom.moc"
