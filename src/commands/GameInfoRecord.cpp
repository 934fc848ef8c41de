// The game information of the editor: collecting it from games and writing it back.
#include "commands/GameInfoRecord.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "foundation/List.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"
#include "tree/PropertyValueText.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kMaxHandicap = 127;  // the largest handicap the root's HA field holds
constexpr int kMillisPerMinute = 60000;

// The text fields that are one property each, written for every game, in writing order.
struct TextField {
    GameInfoRecord::Field field;
    PropID id;
};
constexpr TextField kTextFields[] = {
    {GameInfoRecord::kBlack, prop::playerBlack},
    {GameInfoRecord::kWhite, prop::playerWhite},
    {GameInfoRecord::kDate, prop::date},
    {GameInfoRecord::kResult, prop::result},
    {GameInfoRecord::kGameName, prop::gameName},
    {GameInfoRecord::kPlace, prop::place},
    {GameInfoRecord::kEvent, prop::event},
    {GameInfoRecord::kRound, prop::round},
    {GameInfoRecord::kBlackRank, prop::rankBlack},
    {GameInfoRecord::kWhiteRank, prop::rankWhite},
    {GameInfoRecord::kBlackTeam, prop::teamBlack},
    {GameInfoRecord::kWhiteTeam, prop::teamWhite},
    {GameInfoRecord::kRules, prop::rules},
    {GameInfoRecord::kTags, prop::tags},
    {GameInfoRecord::kSource, prop::source},
    {GameInfoRecord::kCopyright, prop::copyright},
    {GameInfoRecord::kAnalysis, prop::analysis},
    {GameInfoRecord::kUser, prop::user},
    {GameInfoRecord::kGameComment, prop::gameComment},
    {GameInfoRecord::kGenre, prop::genre},
    {GameInfoRecord::kDifficulty, prop::diffRank},
};

// Texts collected from every game but not written back.
constexpr TextField kShownFields[] = {
    {GameInfoRecord::kFilePath, prop::filePath},
    {GameInfoRecord::kCharset, prop::encoding},
    {GameInfoRecord::kApplication, prop::applic},
};

// The text of id at node as the editor shows it: localised texts in the user-interface
// language.
String8 ShownText(const Node* node, PropID id) {
    String8 text;
    if (!Node::GetText(node, id, text)) return String8();
    if (Property::IsLocalizedText(id)) (void)LocalizeValueForUI(text, false);
    return text;
}

// The komi of text in sixteenths: the whole text (blanks around it allowed) must be a finite
// decimal number whose sixteenths fit an int; an empty text is no komi.
bool ReadKomi(const String8& text, int& sixteenths) {
    String8 trimmed(text);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) {
        sixteenths = 0;
        return true;
    }
    int pos = 0;
    double points = 0;
    if (!ReadRealAt(trimmed, pos, points) || pos != trimmed.Length()) return false;
    if (!std::isfinite(points) || std::fabs(points * 16) > double(INT_MAX)) return false;
    sixteenths = SixteenthsOf(points);
    return true;
}

}  // namespace

void GameInfoRecord::Clear() {
    for (String8& t : m_texts) t.Clear();
    for (String8& t : m_collected) t.Clear();
    hours = minutes = handicap = boardSize = games = coolness = 0;
    mainTimeIsText = false;
    m_collectedHours = m_collectedMinutes = m_collectedHandicap = m_collectedCoolness = 0;
    m_collectedTimeIsText = false;
}

void GameInfoRecord::Merge(Field f, const String8& text) {
    String8& field = m_texts[size_t(f)];
    if (text == field || field == kDiffers) return;
    if (games == 1 && field.IsEmpty())
        field = text;
    else
        field = kDiffers;
}

void GameInfoRecord::Collect(Node* node) {
    if (node == nullptr) return;
    ++games;
    Node* info = Node::FindUp(node, prop::info);
    Node* root = Node::Root(node);
    for (const TextField& t : kTextFields) Merge(t.field, ShownText(info, t.id));
    for (const TextField& t : kShownFields) Merge(t.field, ShownText(info, t.id));
    if (games == 1) {
        handicap = Node::GetInt(info, prop::handicap);
        coolness = Node::GetInt(info, prop::coolness);
        Text(kFormat).Clear();
        if (const int ff = Node::GetInt(root, prop::format); ff != 0) {
            Text(kFormat) = "FF[";
            Text(kFormat).AppendInt(ff);
            Text(kFormat).Append("]");
        }
        Text(kOvertime) = ShownText(info, prop::overtime);
        const auto* tm = dynamic_cast<const TimeTextProperty*>(Node::Get(info, prop::time));
        const int ms = tm != nullptr ? tm->Get() : 0;
        hours = ms / kMillisPerMinute / 60;
        minutes = ms / kMillisPerMinute % 60;
        // A time limit kept as text ("2h + byoyomi") stays text, so writing it back keeps it.
        Text(kMainTime) = tm != nullptr ? tm->Text() : String8();
        mainTimeIsText = !Text(kMainTime).IsEmpty();
        const int size = Node::GetInt(root, prop::size);
        boardSize = size != 0 ? size : Node::BoardSize(root);
        Node* last = root;
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        Text(kMainLine).Clear();
        Text(kMainLine).AppendTreeCount(Node::MoveNumber(last, false, false));
        (void)Node::GetText(info, prop::komi, Text(kKomi));
    } else {
        handicap = coolness = hours = minutes = boardSize = 0;
        mainTimeIsText = false;
        for (Field f : {kFormat, kOvertime, kMainTime, kMainLine, kKomi}) Text(f).Clear();
    }
    UpdateCountText();
    m_collected = m_texts;
    m_collectedHours = hours;
    m_collectedMinutes = minutes;
    m_collectedTimeIsText = mainTimeIsText;
    m_collectedHandicap = handicap;
    m_collectedCoolness = coolness;
}

void GameInfoRecord::UpdateCountText() {
    Text(kGameCount).Clear();
    Text(kGameCount).AppendGameCount(games);
}

void GameInfoRecord::ApplyText(Node* root, Field f, int id) const {
    const String8& text = Text(f);
    if (text == kDiffers || Unchanged(f)) return;
    Node::SetText(root, PropID(id), text);
}

void GameInfoRecord::Apply(Node* root) const {
    if (root == nullptr || !Node::IsRoot(root)) return;
    GameChangeScope scope(root);
    for (const TextField& t : kTextFields) ApplyText(root, t.field, t.id);
    if (Text(kCharset) != kDiffers && !Unchanged(kCharset)) {
        // "Unicode: UTF-8" names the character set after its last colon.
        const String8& text = Text(kCharset);
        const int colon = text.FindLastChar(':');
        String8 name(colon >= 0 ? text.Text() + colon + 1 : text.Text());
        name.TrimLeft();
        Node::SetText(root, prop::encoding, name);
    }
    if (games != 1) return;
    if (coolness != 0 && coolness != m_collectedCoolness)
        Node::SetInt(root, prop::coolness, coolness);
    ApplyHandicap(root);
    ApplyTime(root);
    ApplyKomi(root);
}

void GameInfoRecord::ApplyHandicap(Node* root) const {
    if (handicap == m_collectedHandicap) return;
    if (handicap < 0 || handicap > kMaxHandicap) return;  // not a handicap the game can hold
    const int old = Node::GetInt(root, prop::handicap);
    List stones;
    (void)Node::GetList(root, prop::addBlack, stones);
    // Stones are placed anew only where the old ones were handicap stones, or by the rules.
    const bool oldStonesAreHandicap =
        old >= 2 && !Node::HasProp(root, prop::addWhite) && stones.Length() == old;
    const bool placeStones = oldStonesAreHandicap || Text(kRules) == "Japanese";
    if (handicap == 0)
        (void)Node::DeleteProp(root, prop::handicap);
    else
        Node::SetInt(root, prop::handicap, handicap);
    // The stones go on the edited game's own board.
    if (handicap != old && placeStones)
        (void)Node::SetHandicapStones(root, Node::BoardSize(root), handicap);
}

void GameInfoRecord::ApplyTime(Node* root) const {
    if (!Unchanged(kOvertime) && Text(kOvertime) != kDiffers)
        Node::SetText(root, prop::overtime, Text(kOvertime));
    const bool timeChanged = !Unchanged(kMainTime) || hours != m_collectedHours ||
                             minutes != m_collectedMinutes ||
                             mainTimeIsText != m_collectedTimeIsText;
    if (!timeChanged) return;
    if (mainTimeIsText) {
        if (Text(kMainTime) == kDiffers) return;
        (void)Node::DeleteProp(root, prop::time);
        if (Text(kMainTime).IsEmpty()) return;
        Property* tm = Property::Create(prop::time, Property::kUserFlag);
        if (tm == nullptr) return;
        (void)tm->ReadValue(Text(kMainTime), 4, Node::BoardSize(root), String8::kEncodingUTF8);
        Node::Add(root, tm);
        return;
    }
    const int64_t total = int64_t(hours) * 60 + minutes;
    if (hours < 0 || minutes < 0 || total * kMillisPerMinute > INT_MAX) return;  // cannot be kept
    // A TM kept as text would go on writing its text: it goes; a plain one keeps its place.
    const auto* tm = dynamic_cast<const TimeTextProperty*>(Node::Get(root, prop::time));
    if (total == 0 || (tm != nullptr && !tm->Text().IsEmpty()))
        (void)Node::DeleteProp(root, prop::time);
    if (total != 0) Node::SetInt(root, prop::time, int(total * kMillisPerMinute));
}

void GameInfoRecord::ApplyKomi(Node* root) const {
    if (Unchanged(kKomi)) return;
    int sixteenths = 0;
    if (!ReadKomi(Text(kKomi), sixteenths)) return;  // not a komi: KM stays
    // An emptied field takes KM away; a komi of 0 typed is a komi given, and is written.
    if (sixteenths == 0 && Text(kKomi).IsBlank())
        (void)Node::DeleteProp(root, prop::komi);
    else
        Node::SetInt(root, prop::komi, sixteenths);
}
