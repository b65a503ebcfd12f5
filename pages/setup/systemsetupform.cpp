/*
 * Builds the system setup page's widgets: the designer part first, then the 154 code boxes with
 * their captions from the CODE_BOXES table, then the keyboard order, the caption texts and the
 * lock label's style. Each row names its box, the table and byte it shows, the parent area, the
 * place and the caption. buildCodeBoxes parents each box by its area and files it into keyBox,
 * rs232Box or spareBox by table and byte. retranslateUi sets the row captions again after the
 * designer texts, and fitSelectAllIntoTitle, called once the page is shown, widens the lock
 * title's blanks so the select-all box fits between its brackets.
 */
#include "systemsetupform.h"

#include "shared/placedwidget.h"
#include "spinboxes.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace
{

// Which table a code box shows.
enum class Table : uint8_t { Rs232, Key, None };
// The widget a code box and its caption sit on.
enum class Area : uint8_t { Tab0, Group4, Group3, Page, Widget2 };
// Where the caption stands: left of the box (width capWidth), above it, or nowhere.
enum class Cap : uint8_t { None, Left, Above };

// A place in pixels, relative to the parent that the row's area names.
struct Pos {
    int x, y;
};

// One code box: byte is the index into its table's box array (-1 for a spare box), label and
// caption are the caption's object name and source text, and capWidth only counts for a caption on
// the left.
struct CodeBoxSpec {
    const char* name;
    Table table;
    int byte;
    Area area;
    Pos box;
    const char* label;
    const char* caption;
    Cap cap;
    int capWidth;
};

// Every code box is 26 by 20 pixels; ROW is the vertical pitch of the left blocks, 4 pixels more
// than a box.
constexpr int BOX_W = 26;
constexpr int BOX_H = 20;
constexpr int ROW = 24;

// Left blocks of the two code groups: three columns of caption and box.
constexpr Pos rsLeft(int col, int row)
{
    // Column 2's captions are narrower (56 instead of 93), so its box starts closer: rsLeft(1, 2)
    // is (224, 70), and rsLeft(2, 0) is (310, 22) with its caption spanning 254 to 308.
    constexpr int x[3] = {101, 224, 310};
    return {x[col], 22 + row * ROW};
}
constexpr int RS_CAP[3] = {93, 93, 56};
constexpr Pos keyLeft(int col, int row)
{
    // The key group uses the same scheme 10 pixels higher: keyLeft(0, 9) is (104, 228).
    constexpr int x[3] = {104, 236, 332};
    return {x[col], 12 + row * ROW};
}
constexpr int KEY_CAP[3] = {96, 96, 60};
// A strip of boxes under their captions.
constexpr Pos strip(int x0, int y, int i)
{
    // Boxes touch side by side: strip(340, 122, 3) is at x 340 + 78 = 418.
    return {x0 + i * BOX_W, y};
}
// The RS-232 group's right block.
constexpr int RS_RIGHT = 340;
constexpr Pos rsUser(int i)
{
    // The user-program strip starts further right than the sharp and flat strips; its captions
    // stand 18 pixels above the boxes, at y 28.
    return strip(412, 46, i);
}
constexpr Pos rsSharp(int i)
{
    return strip(RS_RIGHT, 122, i);
}
constexpr Pos rsFlat(int i)
{
    return strip(RS_RIGHT, 168, i);
}
// The key group's right block.
constexpr int KEY_RIGHT = 380;
constexpr Pos keyUser(int i)
{
    return strip(450, 30, i);
}
constexpr Pos keySharp(int i)
{
    // The sharp and flat strips hold 12 and 13 boxes, 46 pixels apart, so the flat captions at y
    // 136 clear the sharp boxes, which end at y 128.
    return strip(KEY_RIGHT, 108, i);
}
constexpr Pos keyFlat(int i)
{
    return strip(KEY_RIGHT, 154, i);
}
// Below the page: the parked key boxes and widget_2's spare boxes.
constexpr int PARKED_Y = 820;
constexpr Pos spare(int i)
{
    // Four columns 200 pixels apart, 24 pixels per row: spare(6) is column 2, row 1, at (500, 32).
    return {100 + (i % 4) * 200, 8 + (i / 4) * ROW};
}

// The macros only fill in the table and area enums so each row reads as one line; RSL and KEYL
// also take the column's caption width.
#define RS(name, byte, area, pos, label, caption, cap, w)                                                    \
    CodeBoxSpec                                                                                              \
    {                                                                                                        \
        name, Table::Rs232, byte, Area::area, pos, label, caption, Cap::cap, w                               \
    }
#define KEY(name, byte, area, pos, label, caption, cap, w)                                                   \
    CodeBoxSpec                                                                                              \
    {                                                                                                        \
        name, Table::Key, byte, Area::area, pos, label, caption, Cap::cap, w                                 \
    }
#define RSL(name, byte, col, row, label, caption)                                                            \
    RS(name, byte, Group4, rsLeft(col, row), label, caption, Left, RS_CAP[col])
#define KEYL(name, byte, col, row, label, caption)                                                           \
    KEY(name, byte, Group3, keyLeft(col, row), label, caption, Left, KEY_CAP[col])
// Spare rows get byte -1, and i only sets their place; buildCodeBoxes files them into spareBox in
// row order.
#define SPARE(name, i, label, caption)                                                                       \
    CodeBoxSpec                                                                                              \
    {                                                                                                        \
        name, Table::None, -1, Area::Widget2, spare(i), label, caption, Cap::Left, 96                        \
    }

// Row order is creation order, and it also sets spareBox order. Each RS-232 byte 0..69 and each
// key byte 1..68 appears in exactly one row; key byte 0 is spinbox_IR1, filed after the loop.
const CodeBoxSpec CODE_BOXES[] = {
    // RS-232 frame bytes.
    RS("spinbox_st1", 0, Tab0, strip(8, 118, 0), nullptr, nullptr, None, 0),
    RS("spinbox_st2", 1, Tab0, strip(8, 118, 1), nullptr, nullptr, None, 0),
    RS("spinbox_st3", 2, Tab0, strip(8, 118, 2), nullptr, nullptr, None, 0),
    RS("spinbox_en1", 3, Tab0, strip(800, 118, 0), nullptr, nullptr, None, 0),
    RS("spinbox_en2", 4, Tab0, strip(800, 118, 1), nullptr, nullptr, None, 0),
    RS("spinbox_en3", 5, Tab0, strip(800, 118, 2), nullptr, nullptr, None, 0),
    RS("spinbox_return", 6, Tab0, (Pos{44, 196}), "label_219", "返回", Left, 36),
    // RS-232 command codes, left block.
    RSL("spinbox_music_a_2", 7, 0, 0, "label_160", "音乐音量+"),
    RSL("spinbox_mic_a_2", 9, 1, 0, "label_162", "话筒音量+"),
    RSL("spinbox_effect_a_2", 11, 2, 0, "label_164", "效果音量+"),
    RSL("spinbox_music_d_2", 8, 0, 1, "label_161", "音乐音量-"),
    RSL("spinbox_mic_d_2", 10, 1, 1, "label_163", "话筒音量-"),
    RSL("spinbox_effect_d_2", 12, 2, 1, "label_165", "效果音量-"),
    RSL("spinbox_sub_a_2", 13, 0, 2, "label_166", "超低音音量+"),
    RSL("spinbox_cent_a_2", 15, 1, 2, "label_168", "中置音量+"),
    RSL("spinbox_bgm_2", 20, 2, 2, "label_225", "BGM"),
    RSL("spinbox_sub_d_2", 14, 0, 3, "label_167", "超低音音量-"),
    RSL("spinbox_cent_d_2", 16, 1, 3, "label_170", "中置音量-"),
    RSL("spinbox_dvd_2", 21, 2, 3, "label_226", "IN1"),
    RSL("spinbox_fbe_2", 17, 0, 4, "label_223", "反馈抑制"),
    RSL("spinbox_aux_2", 22, 1, 4, "label_227", "IN2"),
    RSL("spinbox_pitch_a_2", 18, 0, 5, "label_173", "升调"),
    RSL("spinbox_pitch_d_2", 19, 1, 5, "label_174", "降调"),
    RSL("spinbox_p1_2", 48, 0, 6, "label_205", "主输出音量+"),
    RSL("spinbox_p3_2", 50, 1, 6, "label_207", "环绕音量+"),
    RSL("spinbox_p2_2", 49, 0, 7, "label_206", "主输出音量-"),
    RSL("spinbox_p4_2", 51, 1, 7, "label_208", "环绕音量-"),
    RSL("spinbox_passbyon", 54, 0, 8, "label_passbyon", "音乐EQ全直通开"),
    RSL("spinbox_passbyoff", 55, 1, 8, "label_passbyoff", "音乐EQ全直通关"),
    RSL("spinbox_commic1inc", 56, 0, 9, "label_162a_4", "话筒A音量+"),
    RSL("spinbox_commic2inc", 58, 1, 9, "label_162a_5", "话筒B音量+"),
    RSL("spinbox_commic1dec", 57, 0, 10, "label_163a_4", "话筒A音量-"),
    RSL("spinbox_commic2dec", 59, 1, 10, "label_163a_5", "话筒B音量-"),
    // RS-232 command codes, right block: user programs, inputs, pitch.
    RS("spinbox_u1_2", 38, Group4, rsUser(0), "label_194", "1", Above, 0),
    RS("spinbox_u2_2", 39, Group4, rsUser(1), "label_196", "2", Above, 0),
    RS("spinbox_u3_2", 40, Group4, rsUser(2), "label_197", "3", Above, 0),
    RS("spinbox_u4_2", 41, Group4, rsUser(3), "label_198", "4", Above, 0),
    RS("spinbox_u5_2", 42, Group4, rsUser(4), "label_199", "5", Above, 0),
    RS("spinbox_u6_2", 43, Group4, rsUser(5), "label_200", "6", Above, 0),
    RS("spinbox_u7_2", 44, Group4, rsUser(6), "label_201", "7", Above, 0),
    RS("spinbox_u8_2", 45, Group4, rsUser(7), "label_202", "8", Above, 0),
    RS("spinbox_u9_2", 46, Group4, rsUser(8), "label_203", "9", Above, 0),
    RS("spinbox_u10_2", 47, Group4, rsUser(9), "label_204", "10", Above, 0),
    RS("spinbox_p5_2", 52, Group4, (Pos{RS_RIGHT + 36, 76}), "label_209", "同轴", Left, 36),
    RS("spinbox_gusnwisn", 53, Group4, (Pos{RS_RIGHT + 108, 76}), "label_5", "光纤", Left, 36),
    RS("spinbox_pitch_p1", 31, Group4, rsSharp(0), "label_340", "#1", Above, 0),
    RS("spinbox_pitch_p2", 32, Group4, rsSharp(1), "label_339", "#2", Above, 0),
    RS("spinbox_pitch_p3", 33, Group4, rsSharp(2), "label_346", "#3", Above, 0),
    RS("spinbox_pitch_p4", 34, Group4, rsSharp(3), "label_341", "#4", Above, 0),
    RS("spinbox_pitch_p5", 35, Group4, rsSharp(4), "label_344", "#5", Above, 0),
    RS("spinbox_pitch_p6", 36, Group4, rsSharp(5), "label_353", "#6", Above, 0),
    RS("spinbox_pitch_p7", 37, Group4, rsSharp(6), "label_354", "#7", Above, 0),
    RS("spinbox_pitch_s8", 65, Group4, rsSharp(7), "label_347", "#8", Above, 0),
    RS("spinbox_pitch_s9", 66, Group4, rsSharp(8), "label_356", "#9", Above, 0),
    RS("spinbox_pitch_s10", 67, Group4, rsSharp(9), "label_348", "#10", Above, 0),
    RS("spinbox_pitch_s11", 68, Group4, rsSharp(10), "label_343", "#11", Above, 0),
    RS("spinbox_pitch_s12", 69, Group4, rsSharp(11), "label_337", "#12", Above, 0),
    RS("spinbox_pitch_b12", 64, Group4, rsFlat(0), "label_352", "b12", Above, 0),
    RS("spinbox_pitch_b11", 63, Group4, rsFlat(1), "label_358", "b11", Above, 0),
    RS("spinbox_pitch_b10", 62, Group4, rsFlat(2), "label_359", "b10", Above, 0),
    RS("spinbox_pitch_b9", 61, Group4, rsFlat(3), "label_351", "b9", Above, 0),
    RS("spinbox_pitch_b8", 60, Group4, rsFlat(4), "label_345", "b8", Above, 0),
    RS("spinbox_pitch_b7", 23, Group4, rsFlat(5), "label_360", "b7", Above, 0),
    RS("spinbox_pitch_b6", 24, Group4, rsFlat(6), "label_361", "b6", Above, 0),
    RS("spinbox_pitch_b5", 25, Group4, rsFlat(7), "label_342", "b5", Above, 0),
    RS("spinbox_pitch_b4", 26, Group4, rsFlat(8), "label_357", "b4", Above, 0),
    RS("spinbox_pitch_b3", 27, Group4, rsFlat(9), "label_350", "b3", Above, 0),
    RS("spinbox_pitch_b2", 28, Group4, rsFlat(10), "label_355", "b2", Above, 0),
    RS("spinbox_pitch_b1", 29, Group4, rsFlat(11), "label_349", "b1", Above, 0),
    RS("spinbox_pitch_p", 30, Group4, rsFlat(12), "label_338", "0", Above, 0),

    // Key codes, left block.
    KEYL("spinbox_IR2", 1, 0, 0, "label_160a", "音乐音量+"),
    KEYL("spinbox_IR4", 3, 1, 0, "label_162a", "话筒音量+"),
    KEYL("spinbox_IR6", 5, 2, 0, "label_164a", "效果音量+"),
    KEYL("spinbox_IR3", 2, 0, 1, "label_161a", "音乐音量-"),
    KEYL("spinbox_IR5", 4, 1, 1, "label_163a", "话筒音量-"),
    KEYL("spinbox_IR7", 6, 2, 1, "label_165a", "效果音量-"),
    KEYL("spinbox_IR8", 7, 0, 2, "label_166a", "超低音音量+"),
    KEYL("spinbox_IR10", 9, 1, 2, "label_168a", "中置音量+"),
    KEYL("spinbox_IR18", 17, 2, 2, "label_215", "BGM"),
    KEYL("spinbox_IR9", 8, 0, 3, "label_167a", "超低音音量-"),
    KEYL("spinbox_IR11", 10, 1, 3, "label_170a", "中置音量-"),
    KEYL("spinbox_IR19", 18, 2, 3, "label_216", "IN1"),
    KEYL("spinbox_IR12", 11, 0, 4, "label_220a", "环绕音量+"),
    KEYL("spinbox_IR20", 19, 2, 4, "label_217", "IN2"),
    KEYL("spinbox_IR13", 12, 0, 5, "label_221a", "环绕音量-"),
    KEYL("spinbox_IR14", 13, 1, 5, "label_223a", "反馈抑制"),
    KEYL("spinbox_IR16", 15, 0, 6, "label_173a", "升调"),
    KEYL("spinbox_IR17", 16, 1, 6, "label_174a", "降调"),
    KEYL("spinbox_IR54", 53, 0, 7, "label_174a_2", "音乐EQ全直通开"),
    KEYL("spinbox_IR55", 54, 1, 7, "label_174a_3", "音乐EQ全直通关"),
    KEYL("spinbox_mic1inc", 55, 0, 8, "label_162a_2", "话筒A音量+"),
    KEYL("spinbox_mic2inc", 57, 1, 8, "label_162a_3", "话筒B音量+"),
    KEYL("spinbox_mic1dec", 56, 0, 9, "label_163a_2", "话筒A音量-"),
    KEYL("spinbox_mic2dec", 58, 1, 9, "label_163a_3", "话筒B音量-"),
    // Key codes, right block.
    KEY("spinbox_IR39", 38, Group3, keyUser(0), "label_144", "1", Above, 0),
    KEY("spinbox_IR40", 39, Group3, keyUser(1), "label_146", "2", Above, 0),
    KEY("spinbox_IR41", 40, Group3, keyUser(2), "label_147", "3", Above, 0),
    KEY("spinbox_IR42", 41, Group3, keyUser(3), "label_148", "4", Above, 0),
    KEY("spinbox_IR43", 42, Group3, keyUser(4), "label_149", "5", Above, 0),
    KEY("spinbox_IR44", 43, Group3, keyUser(5), "label_150", "6", Above, 0),
    KEY("spinbox_IR45", 44, Group3, keyUser(6), "label_151", "7", Above, 0),
    KEY("spinbox_IR46", 45, Group3, keyUser(7), "label_152", "8", Above, 0),
    KEY("spinbox_IR47", 46, Group3, keyUser(8), "label_153", "9", Above, 0),
    KEY("spinbox_IR48", 47, Group3, keyUser(9), "label_154", "10", Above, 0),
    KEY("spinbox_IR22", 21, Group3, (Pos{KEY_RIGHT + 36, 62}), "label_177a", "同轴", Left, 36),
    KEY("spinbox_IR23", 22, Group3, (Pos{KEY_RIGHT + 108, 62}), "label_176a", "光纤", Left, 36),
    KEY("spinbox_IR32", 31, Group3, keySharp(0), "label_323", "#1", Above, 0),
    KEY("spinbox_IR33", 32, Group3, keySharp(1), "label_330", "#2", Above, 0),
    KEY("spinbox_IR34", 33, Group3, keySharp(2), "label_324", "#3", Above, 0),
    KEY("spinbox_IR35", 34, Group3, keySharp(3), "label_318", "#4", Above, 0),
    KEY("spinbox_IR36", 35, Group3, keySharp(4), "label_315", "#5", Above, 0),
    KEY("spinbox_IR37", 36, Group3, keySharp(5), "label_335", "#6", Above, 0),
    KEY("spinbox_IR38", 37, Group3, keySharp(6), "label_332", "#7", Above, 0),
    KEY("spinbox_IRs8", 64, Group3, keySharp(7), "label_320", "#8", Above, 0),
    KEY("spinbox_IRs9", 65, Group3, keySharp(8), "label_326", "#9", Above, 0),
    KEY("spinbox_IRs10", 66, Group3, keySharp(9), "label_333", "#10", Above, 0),
    KEY("spinbox_IRs11", 67, Group3, keySharp(10), "label_322", "#11", Above, 0),
    KEY("spinbox_IRs12", 68, Group3, keySharp(11), "label_329", "#12", Above, 0),
    KEY("spinbox_IRb12", 63, Group3, keyFlat(0), "label_316", "b12", Above, 0),
    KEY("spinbox_IRb11", 62, Group3, keyFlat(1), "label_336", "b11", Above, 0),
    KEY("spinbox_IRb10", 61, Group3, keyFlat(2), "label_327", "b10", Above, 0),
    KEY("spinbox_IRb9", 60, Group3, keyFlat(3), "label_319", "b9", Above, 0),
    KEY("spinbox_IRb8", 59, Group3, keyFlat(4), "label_313", "b8", Above, 0),
    KEY("spinbox_IR24", 23, Group3, keyFlat(5), "label_312", "b7", Above, 0),
    KEY("spinbox_IR25", 24, Group3, keyFlat(6), "label_317", "b6", Above, 0),
    KEY("spinbox_IR26", 25, Group3, keyFlat(7), "label_314", "b5", Above, 0),
    KEY("spinbox_IR27", 26, Group3, keyFlat(8), "label_334", "b4", Above, 0),
    KEY("spinbox_IR28", 27, Group3, keyFlat(9), "label_331", "b3", Above, 0),
    KEY("spinbox_IR29", 28, Group3, keyFlat(10), "label_325", "b2", Above, 0),
    KEY("spinbox_IR30", 29, Group3, keyFlat(11), "label_321", "b1", Above, 0),
    KEY("spinbox_IR31", 30, Group3, keyFlat(12), "label_328", "0", Above, 0),

    // Key boxes parked below the page: they are read back, never written.
    KEY("spinbox_IR15", 14, Page, (Pos{90, PARKED_Y}), "label_172a", "预置/用户", Left, 80),
    KEY("spinbox_IR21", 20, Page, (Pos{170, PARKED_Y}), "label_175a", "0/30", Left, 40),
    KEY("spinbox_IR49", 48, Page, strip(300, PARKED_Y, 0), "label_155", "1", Above, 0),
    KEY("spinbox_IR50", 49, Page, strip(300, PARKED_Y, 1), "label_156", "2", Above, 0),
    KEY("spinbox_IR51", 50, Page, strip(300, PARKED_Y, 2), "label_157", "3", Above, 0),
    KEY("spinbox_IR52", 51, Page, strip(300, PARKED_Y, 3), "label_158", "4", Above, 0),
    KEY("spinbox_IR53", 52, Page, strip(300, PARKED_Y, 4), "label_159", "5", Above, 0),

    // widget_2: boxes that no table byte feeds.
    SPARE("spinbox_surround_a_2", 0, "label_169", "平衡+"),
    SPARE("spinbox_surround_a", 1, "label_169a", "平衡+"),
    SPARE("spinbox_surround_d_2", 2, "label_171", "平衡-"),
    SPARE("spinbox_surround_d", 3, "label_171a", "平衡-"),
    SPARE("spinbox_master_a_2", 4, "label_220", "主音量+"),
    SPARE("spinbox_master_d_2", 5, "label_221", "主音量-"),
    SPARE("spinbox_master_m_2", 6, "label_222", "主音量静音"),
    SPARE("spinbox_master_m", 7, "label_222a", "主音量静音"),
    SPARE("spinbox_music_m_2", 8, "label_172", "音乐静音"),
    SPARE("spinbox_prog_a_2", 9, "label_175", "效果模式递增"),
    SPARE("spinbox_prog_d_2", 10, "label_176", "效果模式递减"),
    SPARE("spinbox_prog_p_2", 11, "label_177", "效果模式复位"),
    SPARE("spinbox_ktv_2", 12, "label_224", "KTV/CINEMA"),
    SPARE("spinbox_ktv", 13, "label_224a", "KTV/CINEMA"),
    SPARE("spinbox_power_2", 14, "label_228", "电源"),
    SPARE("spinbox_power", 15, "label_228a", "电源"),
};

#undef RS
#undef KEY
#undef RSL
#undef KEYL
#undef SPARE

// Every code box but the user code box and its complement, which the designer file holds.
static_assert(sizeof CODE_BOXES / sizeof CODE_BOXES[0] == SystemSetupForm::CODE_BOX_COUNT - 2,
              "one row per code box");

// %1 is filled with a font family by retranslateCaptions; the text goes through tr first, so a
// translation must keep the %1.
const char* const LABEL_33_HTML = "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                                  "<body style=\"font-family:'%1'; font-size:10pt;\">"
                                  "<p style=\"margin:0px;\">发送:3个起始字节+命令码+3个结束字节</p>"
                                  "<p style=\"margin:0px;\">反馈:1个字节</p></body></html>";

QString tr(const char* text)
{
    // A free tr for the anonymous namespace, which has no class context: every caption is looked
    // up under the FormSystemSetup context.
    return QCoreApplication::translate("FormSystemSetup", text);
}

// The row names are ASCII literals, so passing them as Latin-1 keeps them unchanged as object
// names.
template <typename W> W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return makeWidget<W>(parent, QLatin1String(name), x, y, w, h);
}

// The family when the system has it, else the generic family of the same kind.
QString familyOr(const QString& family, const QString& generic)
{
    // Used for label_33's text and label_Lock's style, so neither names a family the system lacks.
    return QFontDatabase::hasFamily(family) ? family : generic;
}

CHEXSpinBox* makeCodeBox(QWidget* parent, const CodeBoxSpec& spec)
{
    // Each box shows one byte: no arrows, range 0..255, and a starting value of 80 until a table
    // value is set.
    CHEXSpinBox* box = make<CHEXSpinBox>(parent, spec.name, spec.box.x, spec.box.y, BOX_W, BOX_H);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
    box->setRange(0, 255);
    box->setValue(80);
    if (spec.cap == Cap::Left) {
        // A left caption ends 2 pixels before its box: with capWidth 36 and box x 44, it spans
        // 8..42, right-aligned against the box.
        QLabel* caption = make<QLabel>(parent, spec.label, spec.box.x - spec.capWidth, spec.box.y,
                                       spec.capWidth - 2, BOX_H);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (spec.cap == Cap::Above) {
        // A caption above takes the box's width and the 18 pixels over it, centred.
        QLabel* caption = make<QLabel>(parent, spec.label, spec.box.x, spec.box.y - 18, BOX_W, 18);
        caption->setAlignment(Qt::AlignCenter);
    }
    return box;
}

} // namespace

void SystemSetupForm::setupUi(QWidget* page)
{
    // The designer part comes first because the code boxes need tab_2, groupBox_4, groupBox_3 and
    // widget_2 as parents.
    Ui::FormSystemSetup::setupUi(page);
    buildCodeBoxes(page);
    // Keyboard order is set after every box exists, since it walks the whole focus chain.
    keepKeyboardOrder(page);
    retranslateCaptions(page);
    label_Lock->setStyleSheet(lockLabelStyle());

    // The enable box sits on the group's title line, right after the title.
    const QFontMetrics titleFont(systemsetupwidget->font());
    // x is 12 pixels past the group's left edge plus the title's width in the frame widget's font;
    // y stays where the designer put it.
    checkBox_13->move(groupBox_6->x() + 12 + titleFont.horizontalAdvance(groupBox_6->title()),
                      checkBox_13->y());
    // The select-all box sits on the title line, between the full-width brackets; its
    // place is fitted to the title's font when the page is shown.
    checkBox_SelectAll->move(groupBox_2->x() + 12 + titleFont.horizontalAdvance(QStringLiteral("加锁项（")),
                             checkBox_SelectAll->y());
}

void SystemSetupForm::retranslateUi(QWidget* page)
{
    // The row captions are created here, not in the designer part, so they are translated again
    // after it.
    Ui::FormSystemSetup::retranslateUi(page);
    retranslateCaptions(page);
}

void SystemSetupForm::buildCodeBoxes(QWidget* page)
{
    // Counts spare rows, so spareBox fills in row order 0..15.
    int spare = 0;
    for (const CodeBoxSpec& spec : CODE_BOXES) {
        QWidget* parent = nullptr;
        // The area decides the coordinate system of the row's place: the same Pos means different
        // spots on tab_2, a group or widget_2.
        switch (spec.area) {
        case Area::Tab0:
            parent = tab_2;
            break;
        case Area::Group4:
            parent = groupBox_4;
            break;
        case Area::Group3:
            parent = groupBox_3;
            break;
        case Area::Page:
            parent = page;
            break;
        case Area::Widget2:
            parent = widget_2;
            break;
        }
        CHEXSpinBox* box = makeCodeBox(parent, spec);
        switch (spec.table) {
        case Table::Rs232:
            // byte indexes the array directly, so each Rs232 row needs a byte in 0..69 and each
            // Key row one in 1..68; a repeated byte would leave the earlier box unreachable
            // through the array.
            rs232Box[spec.byte] = box;
            break;
        case Table::Key:
            keyBox[spec.byte] = box;
            break;
        case Table::None:
            spareBox[spare++] = box;
            break;
        }
    }
    // Key byte 0 has no row: it is the designer's spinbox_IR1, filed here.
    keyBox[0] = spinbox_IR1;
    // The two power boxes are the last two spare rows, so those rows must stay last.
    spinbox_power_2 = spareBox[14];
    spinbox_power = spareBox[15];
    // The power captions have no member set by the rows, so they are looked up by the label names
    // their rows give them.
    label_228 = widget_2->findChild<QLabel*>(QStringLiteral("label_228"));
    label_228a = widget_2->findChild<QLabel*>(QStringLiteral("label_228a"));
}

void SystemSetupForm::keepKeyboardOrder(QWidget* page)
{
    // The page's keyboard order: the close button, the controls below the visible height,
    // then the tab pages in order, each with its code boxes.
    const auto rank = [&](const QWidget* w) {
        // Ranks: btnclose 0, anything outside the three tabs 1, then tab_2, tab and tab_3 as 2, 3
        // and 4.
        if (tab_2->isAncestorOf(w))
            return 2;
        if (tab->isAncestorOf(w))
            return 3;
        if (tab_3->isAncestorOf(w))
            return 4;
        return w == btnclose ? 0 : 1;
    };
    QList<QWidget*> order;
    // Walks the chain from the page until it comes back round to the page.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        // Parts of compound controls (the tab bar, a spin box's line edit) move with their owner.
        const QWidget* owner = w->parentWidget();
        const bool part = owner == setuptabWidget || qobject_cast<const QAbstractSpinBox*>(owner) ||
                          qobject_cast<const QTabBar*>(owner);
        // A code box is kept and its inner line edit skipped, since the line edit's parent is the
        // spin box; the tab widget's direct children are skipped the same way.
        if (w->focusPolicy() != Qt::NoFocus && !part && w != setuptabWidget)
            order.append(w);
    }
    // stable_sort keeps the chain's existing order within each rank, so only the grouping changes:
    // a code box on tab_2 keeps its place among tab_2's widgets.
    std::stable_sort(order.begin(), order.end(),
                     [&](const QWidget* a, const QWidget* b) { return rank(a) < rank(b); });
    // Chaining each neighbouring pair sets the whole order; with fewer than two widgets nothing is
    // set.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SystemSetupForm::retranslateCaptions(QWidget* page)
{
    // The family is filled in after translation, so a translated text still gets a family the
    // system has.
    label_33->setText(tr(LABEL_33_HTML).arg(familyOr(QStringLiteral("SimSun"), QStringLiteral("serif"))));
    // Rows without a label (the frame bytes) are skipped, as is a caption that findChild cannot
    // find under page.
    for (const CodeBoxSpec& spec : CODE_BOXES)
        if (spec.label)
            if (QLabel* caption = page->findChild<QLabel*>(QLatin1String(spec.label)))
                caption->setText(tr(spec.caption));
}

void SystemSetupForm::fitSelectAllIntoTitle()
{
    // Polishing first applies the style sheet, so the fonts measured below are the ones the title
    // is drawn with.
    groupBox_2->ensurePolished();
    checkBox_SelectAll->ensurePolished();
    const QString title = groupBox_2->title();
    // open is the index just after the full-width opening bracket, close the index of the last
    // closing one: for a title "A（   ）", open is 2 and close is 5, which leaves three blanks.
    const int open = int(title.indexOf(QChar(0xFF08))) + 1;  // just after "（"
    const int close = int(title.lastIndexOf(QChar(0xFF09))); // "）"
    // No opening bracket gives open 0, and a closing bracket before it gives close < open; either
    // way the box keeps its current place.
    if (open <= 0 || close < open)
        return;
    // The width the box asks for, rather than its current width, decides the gap; its current
    // height is kept.
    const QSize box(checkBox_SelectAll->sizeHint().width(), checkBox_SelectAll->height());
    constexpr int MARGIN = 3; // free pixels on either side of the box

    // Letter spacing widens each blank (and, a little, the rest of the title).
    QFont font = groupBox_2->font();
    // Spacing starts from zero, so the gap is measured without any spacing left from an earlier
    // call.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const auto gapOf = [&](const QFont& f) {
        const QFontMetrics m(f);
        // The gap is the width of the blanks alone: the advance up to the closing bracket less the
        // advance up to just after the opening one.
        return m.horizontalAdvance(title.left(close)) - m.horizontalAdvance(title.left(open));
    };
    const int blanks = close - open;
    // missing is how many pixels the box plus a 3-pixel margin on each side still lacks: a
    // 20-pixel box against a 14-pixel gap lacks 12.
    const int missing = box.width() + 2 * MARGIN - gapOf(font);
    if (missing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, qreal((missing + blanks - 1) / blanks));
    // Set even when nothing is missing, so spacing left by an earlier call goes back to zero.
    groupBox_2->setFont(font);
    // Only the title: the lock items inside keep their plain spacing.
    for (QWidget* item : groupBox_2->findChildren<QWidget*>()) {
        QFont plain = item->font();
        if (plain.letterSpacing() != 0) {
            plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
            item->setFont(plain);
        }
    }

    // Where the style draws the title.
    QStyleOptionGroupBox opt;
    opt.initFrom(groupBox_2);
    opt.text = title;
    opt.lineWidth = 1;
    opt.textAlignment = groupBox_2->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The label rectangle gives the title's top-left within the group as the current style draws
    // it, which depends on the style and the style sheet.
    const QRect label =
        groupBox_2->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, groupBox_2);
    // Measured with the spaced font, since that is the font now drawing the title.
    const QFontMetrics metrics(font);
    const int gapLeft = metrics.horizontalAdvance(title.left(open));
    const int gapRight = metrics.horizontalAdvance(title.left(close));
    // mapTo needs lockwidget to be an ancestor of groupBox_2; the origin comes out in lockwidget's
    // coordinates.
    const QPoint origin = groupBox_2->mapTo(lockwidget, label.topLeft());
    // Centred in the gap: with the gap from 40 to 74 and a 20-pixel box, x is origin + 47, leaving
    // 7 pixels on each side.
    const int x = origin.x() + (gapLeft + gapRight - box.width()) / 2;
    // Vertically centred on the title's label rectangle.
    const int y = origin.y() + (label.height() - box.height()) / 2;
    checkBox_SelectAll->setGeometry(x, y, box.width(), box.height());
}

QString SystemSetupForm::lockLabelStyle()
{
    // Both font lines get the same family, so whichever one takes effect, the family is either one
    // the system has or a generic one.
    const QString family = familyOr(QStringLiteral("Adobe Arabic"), QStringLiteral("sans-serif"));
    return QStringLiteral("color: rgb(255, 255, 255);\n"
                          "background-image: url(:/n4/N4/tt0.png);\n"
                          "font: 75 9pt \"%1\";\n"
                          "font: 72pt \"%1\";")
        .arg(family);
}
