// Fuzz target: a version-5 result file (text or binary) in the result
// converter, as the user converts it: the folder scanned, the file chosen,
// then every TecPlot and generic conversion the converter offers for it,
// its automatic conversions and the geometry export.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "resultconv/ConverterModel.h"
#include "tests/resultconv/ConverterTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    const std::string folder = fuzz::freshFolder("resultconv");
    fuzz::writeFile(folder + "/q.out", std::string(reinterpret_cast<const char *>(data), size));
    resultconv_test::RecordingDialogs dialogs;
    resultconv_test::RecordingProgress progress;
    dialogs.folderAnswer = folder + "/chosen";
    try {
        RESULTCONV::ConverterModel model(dialogs, progress, folder + "/host");
        model.directoryChanged(folder);
        model.selectRows(0, 0);
        model.showFileInformation();
        const std::size_t tecplot = model.state().tecplotChoice.items.size();
        for (std::size_t i = 0; i < tecplot; ++i) {
            model.setTecplotChoice(static_cast<int>(i));
            model.tecplotConvert();
        }
        const std::size_t generic = model.state().genericChoice.items.size();
        for (std::size_t i = 0; i < generic; ++i) {
            model.setGenericChoice(static_cast<int>(i));
            model.genericConvert();
        }
        model.tecplotAutoConvert();
        model.genericAutoConvert();
        for (int g = 0; g < 2; ++g) {
            model.setGeometryChoice(g);
            model.geometryExport();
        }
    }
    catch (const std::exception &) {
        // a refused input
    }
    return 0;
}
