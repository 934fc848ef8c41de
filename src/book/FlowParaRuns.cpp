// FlowPara: the display paragraph built from the source text: book fields and game
// properties, the link, hint and note runs, inline elements, typography, and link checks.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "book/BookAttributeType.h"
#include "book/BookElementType.h"
#include "book/BookSyntaxMessages.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/PictureLookup.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "book/GoData.h"
#include "foundation/InputLimits.h"
#include "foundation/List.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

// How many game data of a chain (the paragraph's, its base, the base's base) give properties.
constexpr int kGameDataChain = 3;

// Adds to flow the messages of inline element that name an attribute no element has (a
// misspelt href leaves a link without target), as they stand for an element of its own.
void AddInlineUnknownAttributes(const BookElement& element, Flow& flow) {
    const String8& errors = element.Errors();
    for (int pos = 0; pos < errors.Length();) {
        String8 line;
        (void)errors.NextLine(pos, line);
        if (line.StartsWith(bookmsg::unknownAttribute, true)) flow.AddError(line);
        if (pos < errors.Length()) ++pos;  // past the LF
    }
}

}  // namespace

void FlowPara::SetText(const String8& newText) {
    // A body read from the source says the old text: without it the paragraph is written with
    // the new one (an edited note read back from the settings kept its old text otherwise).
    if (text != newText) element.body = String8();
    text = newText;
    if (live) BuildRuns(GetBook(), GetLanguages());
}

void FlowPara::UpdateRuns(LanguageSet wanted) {
    if (std::exchange(m_runsPrepared, false) && m_preparedLanguages == wanted) return;
    if (live) BuildRuns(GetBook(), wanted);
}

bool FlowPara::PrepareRuns(LanguageSet wanted) {
    m_runsPrepared = false;
    if (!live || !href.IsEmpty()) return false;
    // Inline images, links and diagrams read their attributes against the book's current
    // chapter and game data, and links look their targets up in the book's id index: those
    // paragraphs are built in book order by UpdateRuns.
    const std::string_view source(text.Text(), size_t(text.Length()));
    for (const char* tag : {"<a", "<img", "<dia", "<fig", "<var", "<prb"}) {
        if (source.find(tag) != std::string_view::npos) return false;
    }
    BuildRuns(GetBook(), wanted);
    m_preparedLanguages = wanted;
    m_runsPrepared = true;
    return true;
}

void FlowPara::BuildRuns(FlowBook* book, LanguageSet wanted) {
    // Fields and placeholders all start with '#': a text without one is used as it is, not
    // copied (it may be hundreds of megabytes).
    if (text.FindChar('#') < 0) {
        MakeRuns(text, book);
        return;
    }
    String8 source = text;
    const LanguageSet own = GetLanguages();
    int language = wanted.Preferred();
    if (!own.Contains(language)) language = own.Preferred();
    SubstituteBookFields(language, source);
    MakeRuns(source, book);
}

void FlowPara::ReplaceField(const char* key, const LangString& field, int language,
                            String8& inOut) {
    if (!inOut.Contains(key, true)) return;
    const String8& value = field.Get(language).IsEmpty() ? field.First() : field.Get(language);
    if (!value.IsEmpty()) inOut.ReplaceText(key, value);
}

void FlowPara::SubstituteBookFields(int language, String8& inOut) const {
    inOut.ExpandPlaceholders(language, 0);
    const FlowBook* book = GetBook();
    if (book == nullptr || inOut.FindChar('#') < 0) return;
    ReplaceField("#copyright#", book->copyright, language, inOut);
    ReplaceField("#title#", book->title, language, inOut);
    ReplaceField("#subtitle#", book->subtitle, language, inOut);
    ReplaceField("#author#", book->author, language, inOut);
    ReplaceField("#publisher#", book->publisher, language, inOut);

    const FlowGoData* data = diagram;
    for (int step = 0; step < kGameDataChain && data != nullptr; ++step, data = data->base) {
        const int boardSize = data->game != nullptr ? data->game->BoardSize() : 19;
        for (ListIterator it(data->gameInfo.Items()); it; ++it) {
            const auto* property = reinterpret_cast<const Property*>(static_cast<intptr_t>(*it));
            String8 key("#");
            Property::AppendChars(property->IdChars(), key);
            key.ToLower();
            key << '#';
            if (key.Length() < 3 || !inOut.Contains(key, true)) continue;
            if (const auto* textProperty = dynamic_cast<const TextProperty*>(property)) {
                inOut.ReplaceText(key, textProperty->Text());
            } else {
                String8 value;
                if (property->WriteValue(value, 4, boardSize, String8::kEncodingUTF8)) {
                    inOut.ReplaceText(key, value);
                }
            }
        }
    }
}

void FlowPara::MakeRuns(const String8& whole, FlowBook* book) {
    if (whole.IsBlank()) return;
    String8 cut;
    const String8& source = ShownPart(whole, cut);
    Paragraph::Runs runs;
    if (!href.IsEmpty()) {
        runs.push_back(std::make_unique<TextRunWithLink>(0, source.CodePointCount(), href,
                                                         TextRunWithLink::kBookLink));
    }
    if (hint) runs.push_back(std::make_unique<TextRunWithImage>(0, 0, Image::FromName(kHintIcon)));
    if (IsNote()) {
        runs.push_back(std::make_unique<TextRunWithImage>(0, 0, Image::FromName(kNoteIcon)));
    }
    (void)paragraph.SetTextAndRuns(source, std::move(runs));
    ResolveRuns(book);
    CheckLinks(book);
}

bool FlowPara::CutToShownLength(const String8& whole, String8& cut) {
    // Code points are counted by their first bytes; the cut falls before one.
    int count = 0;
    int at = 0;
    for (; at < whole.Length(); ++at) {
        if ((static_cast<unsigned char>(whole[at]) & 0xC0) == 0x80) continue;
        if (count == inputlimits::kMaxParagraphChars) break;
        ++count;
    }
    if (at == whole.Length()) return false;
    cut.SetTextCount(whole.Text(), at);
    return true;
}

const String8& FlowPara::ShownPart(const String8& whole, String8& cut) {
    if (!CutToShownLength(whole, cut)) return whole;
    String8 message = flowmsg::paragraphTooLong;
    message.AppendInt(inputlimits::kMaxParagraphChars);
    message << flowmsg::paragraphTooLongRest;
    AddError(message);
    return cut;
}

void FlowPara::ResolveRuns(FlowBook* book) {
    auto* shown = dynamic_cast<FlowDiagram*>(diagram);
    String8 messages;
    paragraph.ParseMarkup(shown != nullptr ? &shown->diagram : nullptr, &messages);
    for (int pos = 0; pos < messages.Length();) {
        String8 line;
        (void)messages.NextLine(pos, line);
        AddError(line);
        if (pos < messages.Length()) ++pos;  // past the LF
    }
    paragraph.ApplyParagraphStyle(level, LayoutScale());
    ResolveElementRuns(book);
    paragraph.ApplyTypography(GetLanguages().Preferred());
    if (paragraph.Text().IsEmpty()) AddError(flowmsg::noText);
}

void FlowPara::ResolveElementRuns(FlowBook* book) {
    std::vector<const TextRun*> replaced;
    Paragraph::Runs made;
    for (const auto& run : paragraph.RunList()) {
        if (run->Kind() != TextRunKind::Element) continue;
        const auto& inline_ = static_cast<const TextRunWithElement&>(*run);
        const int type = ElementTypeOfName(inline_.name);
        if (type != bookelem::img && type != bookelem::a && !IsDiagramType(type)) continue;
        String8 source("::");
        source << inline_.name << ' ' << inline_.attributes;
        const BookElement element(source);
        AddInlineUnknownAttributes(element, *this);
        if (IsDiagramType(type)) {
            made.push_back(MakeInlineDiagramRun(*run, type, element, book));
        } else if (type == bookelem::img) {
            FlowImage image;
            image.ReadAttributes(element, book);
            // Named as the picture element's is; the same message is kept once.
            String8 message;
            AppendPictureMessage(LookUpPicture(book, image.image.Name()), image.image.Name(),
                                 message);
            AddError(message);
            // The run is shown, never written back: it takes a scale the layout can use.
            image.image.SetScale(LayoutScaleOf(image.image.Scale(), 1.0));
            made.push_back(std::make_unique<TextRunWithImage>(run->start, run->end, image.image));
        } else {
            // The target is href; url, which the element may carry as well, when href is absent.
            String8 target = element.attributes.GetString(bookattr::href);
            if (target.IsEmpty()) target = element.attributes.GetString(bookattr::url);
            made.push_back(std::make_unique<TextRunWithLink>(run->start, run->end, target,
                                                             TextRunWithLink::kBookLink));
        }
        replaced.push_back(run.get());
    }
    if (replaced.empty()) return;
    paragraph.RemoveRuns(replaced);
    paragraph.AddRuns(std::move(made));
}

std::unique_ptr<TextRun> FlowPara::MakeInlineDiagramRun(const TextRun& run, int type,
                                                        const BookElement& element,
                                                        FlowBook* book) {
    FlowDiagram inlineFlow;
    inlineFlow.isVar = type == bookelem::var;
    inlineFlow.isFig = type == bookelem::fig;
    inlineFlow.isProblem = type == bookelem::prb;
    inlineFlow.base = diagram;
    inlineFlow.SetLanguages(GetLanguages());
    inlineFlow.ReadAttributes(element, book);
    if (inlineFlow.diagram.ShownArea().IsEmpty()) {
        if (const auto* baseDiagram = dynamic_cast<const FlowDiagram*>(inlineFlow.base))
            inlineFlow.diagram.SetShownArea(baseDiagram->diagram.ShownArea());
    }
    // The inline element's messages are the paragraph's.
    const String8& errors = inlineFlow.element.Errors();
    for (int pos = 0; pos < errors.Length();) {
        String8 line;
        (void)errors.NextLine(pos, line);
        if (!line.IsEmpty()) AddError(line);
        if (pos < errors.Length()) ++pos;
    }
    return std::make_unique<TextRunWithDiagram>(run.start, run.end, inlineFlow.diagram);
}

void FlowPara::CheckLinks(FlowBook* book) {
    FlowChapter* chapter = GetChapter();
    const TextRunList& runs = paragraph.RunList();
    for (int i = 0; i < runs.Size(); ++i) {
        if (runs[i].Kind() != TextRunKind::Link) continue;
        auto& link = static_cast<TextRunWithLink&>(paragraph.EditRun(i));
        link.SetValid(chapter != nullptr && IsValidLink(chapter, book, link.target));
    }
}

bool FlowPara::IsWebLink(const String8& target) {
    return target.StartsWith("http:", false) || target.StartsWith("https:", false) ||
           target.StartsWith("mailto:", false);
}

bool FlowPara::IsValidLink(FlowChapter* chapter, FlowBook* book, const String8& target) {
    if (chapter == nullptr || target.IsEmpty()) return false;
    if (IsWebLink(target)) return true;
    // A link that switches the languages shown: "_"-separated language codes.
    LanguageSet languages;
    if (languages.Parse(target) != 0) return true;
    // A flow of the chapter or, through the book's index, of the whole book.
    if (book != nullptr && book->FindFlowById(target) != nullptr) return true;
    return (book != nullptr ? book->FindFlowInChapter(chapter, target)
                            : chapter->FindById(target)) != nullptr;
}

Flow* FlowPara::FindGoDataRef(FlowBook* book, const String8& ref) {
    if (book == nullptr) return nullptr;
    if (ref.IsEmpty()) return book->currentGoData;
    Flow* found = book->FindFlowInChapter(book->currentChapter, ref);
    return found != nullptr ? found : book->FindFlowById(ref);
}
