// Peak memory of website icon searches against a hostile local server. The
// server (in this process) sends endless error bodies, endless pages and icons,
// an ICO holding a 5600 × 5600 PNG, and the largest picture still decoded (2048 ×
// 2048). The figure reported is the peak resident memory above the resident
// memory before the searches started (VmHWM after resetting it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "FixtureHttpServer.h"
#include "HostileImages.h"
#include "PeakMemory.h"
#include "quick-launch/icons/WebsiteIconFetch.h"

namespace {

using quillon::WebsiteAddressPolicy;
using quillon::WebsiteIconFetch;
using quillon::test::FixtureHttpServer;
namespace hostile = quillon::test::hostile;
namespace peakMemory = quillon::test::peakMemory;

FixtureHttpServer::Response endless(int status, char fill, const QByteArray& type) {
    FixtureHttpServer::Response response(status, QByteArray(65536, fill), type);
    response.endless = true;
    return response;
}

void serveHostileSite(FixtureHttpServer& server) {
    server.serve("/", endless(200, ' ', "text/html"));
    server.serve("/p", {200,
                        "<link rel=icon href=/error><link rel=icon href=/flood><link rel=icon href=/bomb.ico>"
                        "<link rel=icon href=/huge.png>",
                        "text/html"});
    server.serve("/error", endless(404, 'e', "text/html"));
    server.serve("/flood", endless(200, 'f', "image/png"));
    server.serve("/bomb.ico", {200, hostile::icoHolding(hostile::zeroPng(5600, 5600))});
    server.serve("/huge.png", {200, hostile::zeroPng(2048, 2048)});
    server.serve("/favicon.ico", endless(500, 'x', "text/html"));
}

// Runs `count` searches at once (the icon cache allows four) and waits for all.
void runSearches(const QStringList& urls) {
    WebsiteAddressPolicy policy;  // 127.0.0.1 is loopback, as is the site: allowed
    int answered = 0;
    for (const QString& url : urls) WebsiteIconFetch::start(url, [&](std::optional<QByteArray>) { ++answered; }, policy);
    QDeadlineTimer deadline(60000);
    while (answered < urls.size() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

void measure(benchmark::State& state, const QStringList& urls) {
    double worstMiB = 0;
    for (auto _ : state) {
        const qint64 baseline = peakMemory::residentKiB();
        const bool reset = peakMemory::reset();
        runSearches(urls);
        if (!reset) {
            state.SkipWithError("cannot reset the peak resident memory");
            break;
        }
        worstMiB = std::max(worstMiB, (peakMemory::peakKiB() - baseline) / 1024.0);
    }
    state.counters["peak_MiB"] = worstMiB;
}

void BM_OneHostileSearch(benchmark::State& state) {
    FixtureHttpServer server;
    serveHostileSite(server);
    // The page itself floods; its links come from a second origin on the same server.
    measure(state, {server.base()});
}

void BM_HostileLinksAndBombs(benchmark::State& state) {
    FixtureHttpServer server;
    serveHostileSite(server);
    server.serve("/", {302, {}, "text/plain", true, (server.base() + QStringLiteral("/p")).toUtf8()});
    measure(state, {server.base()});
}

void BM_FourHostileSearchesAtOnce(benchmark::State& state) {
    FixtureHttpServer server;
    serveHostileSite(server);
    server.serve("/", {302, {}, "text/plain", true, (server.base() + QStringLiteral("/p")).toUtf8()});
    const QString port = QString::number(server.port());
    measure(state, {server.base(), QStringLiteral("http://127.0.0.1:%1/a").arg(port), server.base() + QStringLiteral("/b"),
                    server.base() + QStringLiteral("/c")});
}

BENCHMARK(BM_OneHostileSearch)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileLinksAndBombs)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourHostileSearchesAtOnce)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
