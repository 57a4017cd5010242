// The maker's list of the newest update ("update.txt") and the comparison with
// the update installed here: rules that run without a window.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <stdexcept>

namespace atualizacao {

// The comparison could not be made (a missing or unreadable list, a first
// line that is not a date). what() is the Portuguese message in UTF-8.
class ErroAtualizacao : public std::runtime_error {
public:
    explicit ErroAtualizacao(const QString& mensagem);
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// update.txt: the first line is the date of the newest update ("dd/mm/yyyy"),
// which is the version of the files it names; a line
//   #sha256 atualiza.exe <64 hexadecimal digits>
// binds the file of that name to its SHA-256, and every other line is one line
// of the change list. The list is signed as a whole, so the signature covers
// the date and the hashes together: an older updater, even one signed for an
// earlier list, is refused because its hash is not the one listed.
struct ListaAtualizacao {
    QDate data; // null for an empty list, which announces nothing
    QStringList alteracoes;
    QHash<QString, QByteArray> resumos; // file name in lower case -> its 32-byte SHA-256
};

// Reads the text of a list (UTF-8, or Windows-1252 when it is not valid UTF-8;
// CR LF or LF line ends). Throws ErroAtualizacao when the first line is not a date.
ListaAtualizacao interpretarLista(const QByteArray& conteudo);
// Reads the file; throws ErroAtualizacao when it is missing or unreadable too.
ListaAtualizacao lerListaAtualizacao(const QString& arquivo);

// Whether the downloaded file `arquivo` is the one the list names as `nome`:
// an empty text when its SHA-256 is the listed one, otherwise the reason (no
// hash listed for it, a different file).
QString conferirResumo(const ListaAtualizacao& lista, const QString& nome, const QString& arquivo);

enum class Decisao {
    Nada,                   // nothing to say
    InformarSemAtualizacao, // "Não existem atualizações ..." (a check by hand)
    Oferecer,               // ask whether to update now
};

// `instalada` is Atualiza.Data (null when none was stored); `atualizacaoLigada`
// is Configuracoes.Atualizacao; `manual` is a check by the "Atualizar" button.
Decisao decidir(const QDate& instalada, const ListaAtualizacao& lista, bool atualizacaoLigada, bool manual);

} // namespace atualizacao
