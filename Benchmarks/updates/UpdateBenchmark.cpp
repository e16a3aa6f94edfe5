// What an installation costs before the swap: the Ed25519 check of the whole archive and
// the checked unpacking of it into a staging folder.

#include "QuarnoPlatform/SoftwareUpdate/Ed25519.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"
#include "UpdateTestSupport/TestArchive.h"
#include "UpdateTestSupport/TestCrypto.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace quarno;

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(42);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(generator.bounded(256));
    return bytes;
}

void VerifySignature(benchmark::State& state) {
    const QByteArray message = randomBytes(state.range(0) << 20);
    testing::TestSigningKey key;
    const QByteArray signature = key.sign(message);
    const QByteArray publicKey = key.publicKey();
    for (auto _ : state) {
        const bool valid = Ed25519::verify(reinterpret_cast<const unsigned char*>(message.constData()),
                                           static_cast<std::size_t>(message.size()), signature, publicKey);
        benchmark::DoNotOptimize(valid);
    }
    state.SetBytesProcessed(state.iterations() * message.size());
}
BENCHMARK(VerifySignature)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// An app of `files` files of 16 KiB in 20 folders, gzip-compressed.
void UnpackArchive(benchmark::State& state) {
    testing::TestArchive archive;
    const QByteArray content = randomBytes(16 * 1024);
    for (int folder = 0; folder < 20; ++folder) {
        archive.add({QStringLiteral("lib%1").arg(folder), testing::TestArchive::Kind::folder, {}, 0755});
        for (int file = 0; file < state.range(0) / 20; ++file)
            archive.file(QStringLiteral("lib%1/part%2.so").arg(folder).arg(file), content);
    }
    const QByteArray bytes = archive.bytes();
    QTemporaryDir root;
    int run = 0;
    for (auto _ : state) {
        const QString stage = root.filePath(QString::number(run++));
        QDir().mkdir(stage);
        const auto refusal = UpdateArchive::extract(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                    static_cast<std::size_t>(bytes.size()), stage);
        if (refusal) state.SkipWithError(refusal->detail.toStdString().c_str());
        state.PauseTiming();
        QDir(stage).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * content.size());
}
BENCHMARK(UnpackArchive)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A few megabytes that declare 5 GiB of zeros: the check inflates 4 GiB before the entry
// that crosses the limit is refused. It runs on a worker; this is how long that takes.
void RefuseArchiveDeclaringFiveGibibytes(benchmark::State& state) {
    constexpr qint64 gibibyte = qint64(1) << 30;
    const QByteArray bytes =
        testing::TestArchive::zeroFilled({{"a", 2 * gibibyte}, {"b", 2 * gibibyte}, {"c", gibibyte}});
    QTemporaryDir root;
    for (auto _ : state) {
        const auto refusal = UpdateArchive::extract(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                    static_cast<std::size_t>(bytes.size()), root.path());
        if (!refusal || refusal->kind != UpdateArchive::Refusal::Kind::tooLarge)
            state.SkipWithError("the archive was not refused as too large");
    }
    state.SetBytesProcessed(state.iterations() * 4 * gibibyte);
}
BENCHMARK(RefuseArchiveDeclaringFiveGibibytes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
