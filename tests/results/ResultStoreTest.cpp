#include "results/ResultStore.h"
#include "results/CalibrationExport.h"
#include "results/LabSettings.h"
#include "results/SchemaMigrations.h"
#include "results/StoreLocation.h"
#include "tests/results/RunFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vk220::results;
using namespace RunFixtures;

class ResultStoreTest : public QObject {
    Q_OBJECT

private slots:
    void RunIsStoredPointByPoint();
    void SchemaIsMigratedAndANewerOneRefused();
    void CertificateNumbersAreUniqueAndSequential();
    void RunLeftOpenIsResumedAtItsNextPoint();
    void ResultsSettingNamesAFileOrTheServer();

private:
    QTemporaryDir folder;
};

// Each point is on the disk once recorded: a second store on the same file reads every row back
// while the run is still open, then the completed run with its verdict, and its exports.
void ResultStoreTest::RunIsStoredPointByPoint() {
    const QString path = folder.filePath(QStringLiteral("points.sqlite"));
    ResultStore store(path);
    QString problem;
    QVERIFY2(store.Open(&problem), qPrintable(problem));
    const qint64 id = store.StartRun(Run(QStringLiteral("S-1")), &problem);
    QVERIFY2(id > 0, qPrintable(problem));
    QVERIFY(store.RecordPoint(id, Judge(Point(), 0, Phase::AsFound, 0.0101, At(1)), &problem));
    QVERIFY(store.RecordPoint(id, Judge(Point(), 1, Phase::AsFound, 0.0102, At(2)), &problem));
    QVERIFY(store.RecordPoint(id, Skip(Point(), 2, Phase::AsFound, "no lead", At(3)), &problem));
    QVERIFY(store.RecordPoint(id, Judge(Point(), 1, Phase::AsLeft, 0.01, At(4)), &problem));

    ResultStore reader(path);
    QVERIFY2(reader.Open(&problem), qPrintable(problem));
    const QList<PointResult> points = reader.Points(id);
    QCOMPARE(points.size(), 4);
    QCOMPARE(points[0].index, 0);
    QCOMPARE(points[0].verdict, Verdict::Pass);
    QCOMPARE(points[0].nominal, 0.010);
    QCOMPARE(points[0].unit, QStringLiteral("A"));
    QCOMPARE(*points[0].reading, 0.0101);
    QVERIFY(qAbs(*points[0].error - 0.0001) < 1e-12);
    QVERIFY(qAbs(points[0].low - 0.0099) < 1e-12 && qAbs(points[0].high - 0.0101) < 1e-12);
    QCOMPARE(points[0].taken, At(1));
    QCOMPARE(points[1].verdict, Verdict::Fail);
    QCOMPARE(points[2].verdict, Verdict::Skipped);
    QVERIFY(!points[2].reading);
    QCOMPARE(points[2].reason, QStringLiteral("no lead"));
    QCOMPARE(points[3].phase, Phase::AsLeft);
    QCOMPARE(points[3].verdict, Verdict::Pass);
    QCOMPARE(reader.Run(id)->state, RunState::Open);

    const QString number = store.Complete(id, At(9), QStringLiteral("VK"), &problem);
    QCOMPARE(number, QStringLiteral("VK-2026-0001"));
    const CalibrationRun run = *reader.RunByCertificate(number);
    QCOMPARE(run.state, RunState::Complete);
    QCOMPARE(*run.verdict, Verdict::Pass); // as left, point 1 passes
    QCOMPARE(run.ended, At(9));
    QCOMPARE(run.uut.serial, QStringLiteral("S-1"));
    QCOMPARE(run.standards.calibrator, QStringLiteral("CAL-9100 SN 123456 v2.1"));
    QCOMPARE(run.procedureHash, QStringLiteral("ab").repeated(32));
    QCOMPARE(run.environment.temperature, 22.5);

    const QList<QByteArray> csv = CalibrationCsv(run, points).split('\n');
    QCOMPARE(csv.size(), 6);
    QVERIFY(csv[0].startsWith("certificate,procedure,revision,serial"));
    QCOMPARE(csv[3], QByteArray("VK-2026-0001,PROC-MA,C,S-1,A-S-1,Harbour Water Ltd,as-found,3,"
                                "0.01,A,,,0.0099,0.0101,SKIPPED,no lead,"
                                "2026-12-10T09:03:00.000Z,0\r"));
    const QJsonObject json = QJsonDocument::fromJson(CalibrationJson(run, points)).object();
    QCOMPARE(json["certificate"].toString(), number);
    QCOMPARE(json["verdict"].toString(), QStringLiteral("PASS"));
    QCOMPARE(json["points"].toArray().size(), 4);
    QCOMPARE(json["points"][1]["verdict"].toString(), QStringLiteral("FAIL"));
    QVERIFY(json["points"][2]["reading"].isNull());
}

// An empty file is brought to the current version, each table in place; a file of a newer
// version is refused with a message.
void ResultStoreTest::SchemaIsMigratedAndANewerOneRefused() {
    const QString path = folder.filePath(QStringLiteral("schema.sqlite"));
    QString problem;
    for (int i = 0; i < 2; ++i) { // migrated the first time, nothing to do the second
        ResultStore store(path);
        QVERIFY2(store.Open(&problem), qPrintable(problem));
    }
    const int newer = CurrentSchemaVersion() + 1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "raw");
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QCOMPARE(SchemaVersionOf(database, &problem), CurrentSchemaVersion());
        for (const char *table : {"calibration", "point_result", "certificate_sequence"})
            QVERIFY2(database.tables().contains(table), table);
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(newer)));
    }
    QSqlDatabase::removeDatabase("raw");
    ResultStore store(path);
    QVERIFY(!store.Open(&problem));
    QCOMPARE(problem, QStringLiteral("the results database %1 is of schema version %2, newer than "
                                     "this program's %3: use a newer program to open it")
                          .arg(path)
                          .arg(newer)
                          .arg(CurrentSchemaVersion()));
}

// Numbers follow each other within a prefix and a year, from any store on the file; another
// prefix or year has its own sequence; a run is numbered once. The listing narrows on its fields.
void ResultStoreTest::CertificateNumbersAreUniqueAndSequential() {
    const QString path = folder.filePath(QStringLiteral("numbers.sqlite"));
    ResultStore first(path);
    ResultStore second(path);
    QString problem;
    QVERIFY(first.Open(&problem) && second.Open(&problem));
    QCOMPARE(StoreRun(first, "N-1", 2, false, "VK"), QStringLiteral("VK-2026-0001"));
    QCOMPARE(StoreRun(second, "N-2", 2, false, "VK"), QStringLiteral("VK-2026-0002"));
    QCOMPARE(StoreRun(first, "N-3", 2, false, "VK"), QStringLiteral("VK-2026-0003"));
    QCOMPARE(StoreRun(first, "N-4", 2, false, "LAB"), QStringLiteral("LAB-2026-0001"));
    QCOMPARE(StoreRun(second, "N-5", 2, false, "VK", 2027), QStringLiteral("VK-2027-0001"));

    const qint64 numbered = first.RunByCertificate("VK-2026-0002")->id;
    QCOMPARE(first.Complete(numbered, At(5), "VK", &problem), QString());
    QCOMPARE(problem, QStringLiteral("calibration %1 is not open").arg(numbered));
    QVERIFY(!first.Abort(numbered, At(5), &problem));

    const auto find = [&first](auto narrow) {
        CalibrationFilter filter;
        narrow(filter);
        return first.Find(filter);
    };
    QCOMPARE(first.Find({}).size(), 5);
    QCOMPARE(find([](CalibrationFilter &f) { f.serial = "N-3"; }).constFirst().certificate,
             QStringLiteral("VK-2026-0003"));
    QCOMPARE(find([](CalibrationFilter &f) { f.assetId = "A-N-4"; }).size(), 1);
    QCOMPARE(find([](CalibrationFilter &f) {
                 f.customer = "Harbour Water Ltd";
                 f.verdict = Verdict::Pass;
             }).size(),
             5);
    QCOMPARE(find([](CalibrationFilter &f) { f.verdict = Verdict::Fail; }).size(), 0);
    QCOMPARE(find([](CalibrationFilter &f) {
                 f.startedFrom = At(0);
                 f.startedBefore = At(1);
             }).size(),
             5);
    QCOMPARE(find([](CalibrationFilter &f) { f.startedBefore = At(0); }).size(), 0);
}

// A run a crash left open is found by the next store on the file with the point to go on from;
// once aborted it is incomplete and no longer offered.
void ResultStoreTest::RunLeftOpenIsResumedAtItsNextPoint() {
    const QString path = folder.filePath(QStringLiteral("resume.sqlite"));
    QString problem;
    qint64 id = 0;
    {
        ResultStore crashed(path);
        QVERIFY(crashed.Open(&problem));
        StoreRun(crashed, "DONE", 3, false, "VK");
        id = crashed.StartRun(Run("R-1", 5), &problem);
        for (const int index : {0, 1, 3})
            QVERIFY(crashed.RecordPoint(id, Judge(Point(), index, Phase::AsFound, 0.01, At(6)),
                                        &problem));
    }
    ResultStore store(path);
    QVERIFY(store.Open(&problem));
    std::optional<Resumption> open = store.OpenRun();
    QVERIFY(open);
    QCOMPARE(open->run.id, id);
    QCOMPARE(open->run.uut.serial, QStringLiteral("R-1"));
    QCOMPARE(open->phase, Phase::AsFound);
    QCOMPARE(open->nextPoint, 2);

    QVERIFY(store.RecordPoint(id, Judge(Point(), 0, Phase::AsLeft, 0.01, At(7)), &problem));
    open = store.OpenRun();
    QCOMPARE(open->phase, Phase::AsLeft);
    QCOMPARE(open->nextPoint, 1);
    QCOMPARE(store.NextPoint(id, Phase::AsFound), 2);

    QVERIFY2(store.Abort(id, At(8), &problem), qPrintable(problem));
    QVERIFY(!store.OpenRun());
    QCOMPARE(store.Run(id)->state, RunState::Incomplete);
    QCOMPARE(store.Run(id)->certificate, QString());
}

// A path or a file URL names the embedded file, a postgresql URL the server with libpq's keys
// passed on; a password is never taken from the setting, and the command line's choice wins.
void ResultStoreTest::ResultsSettingNamesAFileOrTheServer() {
    QString problem;
    const std::optional<StoreLocation> file =
        StoreLocation::Parse(QStringLiteral("file:///var/lab/results.sqlite"), &problem);
    QCOMPARE(file->kind, StoreLocation::Kind::Embedded);
    QCOMPARE(file->path, QStringLiteral("/var/lab/results.sqlite"));
    QCOMPARE(StoreLocation::Parse(QStringLiteral("lab.sqlite"), &problem)->path, "lab.sqlite");
    const std::optional<StoreLocation> server =
        StoreLocation::Parse("postgresql://bench@lab-server:5433/calibrations?sslmode=verify-full&"
                             "sslrootcert=/etc/lab/ca.crt",
                             &problem);
    QCOMPARE(server->kind, StoreLocation::Kind::Server);
    QCOMPARE(server->host, QStringLiteral("lab-server"));
    QCOMPARE(server->port, 5433);
    QCOMPARE(server->user, QStringLiteral("bench"));
    QCOMPARE(server->database, QStringLiteral("calibrations"));
    QCOMPARE(server->options,
             QStringList({"sslmode='verify-full'", "sslrootcert='/etc/lab/ca.crt'"}));
    QCOMPARE(server->text, QStringLiteral("postgresql://bench@lab-server:5433/calibrations"));
    QCOMPARE(server->path, DefaultSpoolPath());
    const QString refused = QStringLiteral("the results URL holds a password: keep it in the "
                                           "password file (~/.pgpass) instead");
    for (const char *url : {"postgresql://bench:secret@lab/c", "postgres://lab/c?password=x"}) {
        problem.clear();
        ResultStore store{QString::fromLatin1(url)};
        QVERIFY(!store.Open(&problem));
        QCOMPARE(problem, refused);
    }

    const QString data = folder.filePath(QStringLiteral("data"));
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    QVERIFY(ResultStore::DefaultPath().endsWith("/results.sqlite"));
    QDir().mkpath(QFileInfo(DefaultLabSettingsPath()).path());
    QFile lab(DefaultLabSettingsPath());
    QVERIFY(lab.open(QIODevice::WriteOnly));
    lab.write("results = postgresql://lab-server/calibrations\nbench = Bench 4\n");
    lab.close();
    QCOMPARE(ResultStore::DefaultPath(), QStringLiteral("postgresql://lab-server/calibrations"));
    QCOMPARE(BenchName(), QStringLiteral("Bench 4"));
    ChooseResults(QStringLiteral("/srv/results.sqlite"));
    QCOMPARE(ResultStore::DefaultPath(), QStringLiteral("/srv/results.sqlite"));
    ChooseResults({});
}

QTEST_GUILESS_MAIN(ResultStoreTest)
#include "ResultStoreTest.moc"
