// FlowBook: construction and copying.
#include "book/FlowBook.h"

FlowBook::FlowBook() : Flow(bookelem::book) {}

FlowBook::FlowBook(const FlowBook& other)
    : Flow(other),
      title(other.title),
      subtitle(other.subtitle),
      author(other.author),
      copyright(other.copyright),
      publisher(other.publisher),
      cover(other.cover),
      diagramIdCounter(other.diagramIdCounter) {}

Flow* FlowBook::Clone() const {
    return new FlowBook(*this);
}
