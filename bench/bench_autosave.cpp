// Opening the auto-save browser on a full auto-save folder: 10,000 auto-saved games,
// 5,000 incomplete and 5,000 finished, each with 100 moves. The window is built, filled
// from every file's header and shown offscreen; the folder is read once beforehand, so
// the figure is for a warm file cache. Reported in milliseconds per opening.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "support/BenchRuns.h"
#include "app/Context.h"
#include "engine/mStudio.h"
#include "library/frmAutoSave.h"
#include "library/mAutoSave.h"
#include "platform/MessageBox.h"
#include "store/cData.h"
#include "support/BenchContext.h"
#include "support/SavedFreecell.h"

namespace {

struct Folder : SessionPart<SavedFreecell>, BenchContext {
    Folder() : BenchContext(services(*this))
    {
        const QByteArray bytes = SavedFreecell::fileBytes(ctx);
        const QString dir = ctx.data().AutoSaveFolder();
        for (int i = 0; i < 5000; ++i) {
            for (const QString &ext : {ctx.data().IncExt(), ctx.data().FinExt()}) {
                QFile file(dir + QStringLiteral("/Freecell-%1").arg(i) + ext);
                if (file.open(QIODevice::WriteOnly))
                    file.write(bytes);
            }
        }
    }
};

void OpenAutoSaveBrowser(benchmark::State &state)
{
    Folder f;
    // Warm the cache: every file is read once before the measured openings.
    benchmark::DoNotOptimize(frmAutoSave(f.ctx).lvFin->topLevelItemCount());
    int rows = 0;
    for (auto _ : state) {
        frmAutoSave browser(f.ctx);
        browser.show();
        QApplication::processEvents();
        rows = browser.lvInc->topLevelItemCount() + browser.lvFin->topLevelItemCount();
    }
    if (rows != 10000)
        state.SkipWithError("the browser did not list 10,000 games");
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(OpenAutoSaveBrowser)->Unit(benchmark::kMillisecond)->Iterations(benchRuns(5));
