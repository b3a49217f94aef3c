// textfit ASSETS [--fix] [--sheets DIR]: lays out every text of every
// language in its box on the smallest phone screen (720x1280) and the
// tablet's 3:4 shape (1536x2048) and lists each one that overflows its box or
// covers a button. --fix writes the largest scale that fits (in steps of
// 0.05) into the language files; --sheets writes one PNG per script with
// every screen in every language of it, overflows framed in red.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/localisation/jezici.h"
#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"
#include "tools/common/tool_files.h"
#include "tools/sheet/contact_sheet.h"
#include "tools/textfit/fit_session.h"
#include "tools/textfit/scale_writer.h"

namespace {

struct Velicina {
  int width, height;
};
constexpr Velicina kVelicine[] = {{720, 1280}, {1536, 2048}};
constexpr int kUmanjenje = 3;  // sheet tiles are a third of the screen's side

struct Pismo {
  const char* ime;
  std::vector<int> jezici;
};

// The languages of each script, in the order of the table.
std::vector<Pismo> pisma() {
  std::vector<Pismo> out{{"latin", {}}, {"cyrillic", {}}, {"arabic", {}}, {"thai", {}}, {"cjk", {}}};
  for (int i = 0; i < jezici::kBrojJezika; ++i) {
    std::string_view font = jezici::svi()[static_cast<std::size_t>(i)].font;
    std::string_view ime = jezici::svi()[static_cast<std::size_t>(i)].ime;
    int pismo = ime == "Ruski"                               ? 1
                : font == "Noto Sans Arabic"                 ? 2
                : font == "Noto Sans Thai"                   ? 3
                : font.find("CJK") != std::string_view::npos ? 4
                                                             : 0;
    out[static_cast<std::size_t>(pismo)].jezici.push_back(i);
  }
  return out;
}

// A box filter: every `factor` x `factor` block becomes one pixel.
engine::Image umanji(const engine::Image& image, int factor) {
  engine::Image out(image.width / factor, image.height / factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t* p = image.pixel(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      std::uint8_t* q = out.pixel(x, y);
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log log;
  if (argc < 2) {
    log.error("usage: textfit ASSETS [--fix] [--sheets DIR]");
    return 2;
  }
  std::string assets = argv[1];
  bool fix = false;
  std::optional<std::string> sheets;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fix") == 0)
      fix = true;
    else if (std::strcmp(argv[i], "--sheets") == 0 && i + 1 < argc)
      sheets = argv[++i];
    else {
      log.error(std::string("textfit: unknown argument ") + argv[i]);
      return 2;
    }
  }

  // Per language and entry: the smallest scale that fits, and the offsets
  // that would fit it without scaling (none when one of its texts needs a scale).
  struct Predlog {
    float skala = 1e9f;
    std::vector<float> offseti;
    bool samoOffset = true;
  };
  std::map<std::string, std::map<int, Predlog>> predlozi;
  int broj = 0;
  for (Velicina v : kVelicine) {
    textfit::FitSession session(assets, v.width, v.height);
    for (int jezik = 0; jezik < jezici::kBrojJezika; ++jezik)
      for (const text_fit::Prekoracenje& p : session.proveri(jezik)) {
        ++broj;
        std::cout << v.width << "x" << v.height << " " << p.jezik << " entry " << p.unos << " " << p.putanja << " \""
                  << p.tekst << "\" " << (p.prepreka.empty() ? "leaves its box" : "covers " + p.prepreka)
                  << "; fits at scale " << p.skalaKojaStaje << "\n";
        Predlog& predlog = predlozi[p.jezik][p.unos];
        predlog.skala = std::min(predlog.skala, p.skalaKojaStaje);
        if (p.offsetKojiStaje)
          predlog.offseti.push_back(*p.offsetKojiStaje);
        else
          predlog.samoOffset = false;
      }
  }
  std::cout << broj << " overflow(s)\n";
  if (fix)
    for (const auto& [jezik, unosi] : predlozi) {
      std::map<int, textfit::Korekcija> korekcije;
      for (const auto& [unos, predlog] : unosi) {
        auto [least, most] = std::minmax_element(predlog.offseti.begin(), predlog.offseti.end());
        // A shift only when every text of the entry wants one the same way.
        if (predlog.samoOffset && !predlog.offseti.empty() && (*least >= 0) == (*most >= 0))
          korekcije[unos].offset_x = *least >= 0 ? *most : *least;
        else
          korekcije[unos].skala = predlog.skala;
      }
      if (!textfit::writeCorrections(assets + "/Lokalizacija/" + jezik + ".xml", korekcije, log)) return 1;
    }

  if (sheets) {
    textfit::FitSession session(assets, kVelicine[0].width, kVelicine[0].height);
    engine::TextSystem text(log, engine::makeSystemFontProvider());
    for (const Pismo& pismo : pisma()) {
      std::vector<tools::SheetTile> tiles;
      for (int jezik : pismo.jezici) {
        auto nalazi = session.proveri(jezik);
        for (textfit::Ekran ekran : textfit::kEkrani)
          tiles.push_back(
              {std::string(jezici::svi()[static_cast<std::size_t>(jezik)].ime) + " · " + textfit::imeEkrana(ekran),
               umanji(session.snimi(ekran, nalazi), kUmanjenje)});
      }
      tools::SheetLayout layout;
      layout.columns = static_cast<int>(std::size(textfit::kEkrani));
      engine::Image sheet = tools::composeContactSheet(tiles, layout, text, log);
      std::string path = *sheets + "/localisation-sheet-" + pismo.ime + ".png";
      if (!tools::writeFile(path, engine::encodePng(sheet, {.compressionLevel = 9}), log)) return 1;
      std::cout << "wrote " << path << "\n";
    }
  }
  return broj == 0 || fix ? 0 : 1;
}
