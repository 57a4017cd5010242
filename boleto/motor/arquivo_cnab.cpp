#include "boleto/motor/arquivo_cnab.h"

#include "boleto/motor/erro_boleto.h"
#include "platform/os/erro_arquivo.h"
#include "platform/os/arquivo_privado.h"
#include "platform/text/win1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <functional>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cnab {

namespace {

// True when any of the n bytes at p is beyond ASCII (looked at eight at a time).
bool temAlemDoAscii(const char* p, qsizetype n)
{
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        quint64 oito;
        memcpy(&oito, p + k, 8);
        if (oito & 0x8080808080808080ULL)
            return true;
    }
    for (; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80)
            return true;
    return false;
}

QString decodificar(const char* linha, qsizetype tamanho)
{
    // Bank lines nearly always are plain ASCII, which Latin-1 decoding turns
    // into the same characters at full speed; anything else goes through the
    // code page.
    return temAlemDoAscii(linha, tamanho) ? win1252::decodificar(QByteArrayView(linha, tamanho))
                                          : QString::fromLatin1(linha, tamanho);
}

// Where the splitter puts its lines: a list of decoded strings.
struct ParaLista {
    QStringList& linhas;
    bool vazio() const { return linhas.isEmpty(); }
    qsizetype quantidade() const { return linhas.size(); }
    void reservar(qsizetype n) { linhas.reserve(n); }
    void acrescentar(const char* linha, qsizetype tamanho) { linhas.append(decodificar(linha, tamanho)); }
};

// ... or the positions of the lines in the bytes being split (one block only,
// the whole file: every line then lies in it).
struct ParaTrechos {
    const char* base;
    std::vector<LinhasRetorno::Trecho>& trechos;
    bool vazio() const { return trechos.empty(); }
    qsizetype quantidade() const { return qsizetype(trechos.size()); }
    void reservar(qsizetype n) { trechos.reserve(std::size_t(n)); }
    void acrescentar(const char* linha, qsizetype tamanho)
    {
        trechos.push_back({std::uint32_t(linha - base), std::uint32_t(tamanho)});
    }
};

// Splits bytes into lines as they arrive, block by block: only a line cut by
// the end of a block is copied to wait for the rest, and a CR at a block's end
// remembers to pass over an LF that starts the next one.
template <class Destino>
class Separador {
public:
    explicit Separador(qsizetype maximo = -1) : m_maximo(maximo) {}

    // Appends to `linhas` the lines that `p` completes; `fim` when no block
    // follows. `tamanhoArquivo` (when known) sizes the list at its first line.
    void bloco(const char* p, qsizetype n, bool fim, Destino& linhas, qint64 tamanhoArquivo = 0)
    {
        qsizetype inicio = 0;
        m_proximoCR = m_proximoLF = -1;
        if (m_cr && n > 0) {
            if (p[0] == '\n')
                inicio = 1;
            m_cr = false;
        }
        if (m_esperando) {
            const qsizetype i = fimDeLinha(p, inicio, n);
            m_resto.append(p + inicio, i - inicio);
            if (longaDemais(m_resto.constData(), m_resto.size(), linhas))
                return;
            if (i == n && !fim)
                return;
            m_esperando = false;
            acrescentar(m_resto.constData(), m_resto.size(), linhas, tamanhoArquivo);
            m_resto.clear();
            inicio = depois(p, i, n, fim);
        }
        while (inicio < n) {
            const qsizetype i = fimDeLinha(p, inicio, n);
            if (longaDemais(p + inicio, i - inicio, linhas))
                return;
            if (i == n && !fim) {
                m_resto = QByteArray(p + inicio, n - inicio);
                m_esperando = true;
                return;
            }
            acrescentar(p + inicio, i - inicio, linhas, tamanhoArquivo);
            inicio = depois(p, i, n, fim);
        }
    }

    // Set when a line after the first passed the maximum: its number (from 1).
    int linhaLonga() const { return m_linhaLonga; }
    // True once a line passed the maximum: nothing more is read.
    bool parou() const { return m_parou; }

private:
    // The first CR or LF at or after `inicio`, or n. The next CR and the next
    // LF are each searched again only once the lines have passed them: one
    // scan of the block for each, whatever its line ends.
    qsizetype fimDeLinha(const char* p, qsizetype inicio, qsizetype n)
    {
        auto proximo = [&](char c, qsizetype& guardado) {
            if (guardado < inicio) {
                const void* q = memchr(p + inicio, c, size_t(n - inicio));
                guardado = q ? static_cast<const char*>(q) - p : n;
            }
            return guardado;
        };
        return std::min(proximo('\r', m_proximoCR), proximo('\n', m_proximoLF));
    }

    // Where the next line starts after the line end at i (CR LF, LF or CR).
    qsizetype depois(const char* p, qsizetype i, qsizetype n, bool fim)
    {
        if (i >= n)
            return n;
        if (p[i] == '\r') {
            if (i + 1 < n)
                return p[i + 1] == '\n' ? i + 2 : i + 1;
            m_cr = !fim;
        }
        return i + 1;
    }

    // A line past the maximum ends the reading. The first line cannot be one
    // of a bank's file at all: it is kept with one character more than the
    // maximum, for the layout check to refuse by its length; any other is
    // told by linhaLonga().
    bool longaDemais(const char* linha, qsizetype tamanho, Destino& linhas)
    {
        if (m_maximo < 0 || tamanho <= m_maximo)
            return false;
        if (linhas.vazio())
            linhas.acrescentar(linha, m_maximo + 1);
        else
            m_linhaLonga = int(linhas.quantidade()) + 1;
        m_parou = true;
        return true;
    }

    static void acrescentar(const char* linha, qsizetype tamanho, Destino& linhas, qint64 tamanhoArquivo)
    {
        if (linhas.vazio() && tamanho >= 200 && tamanhoArquivo > 0)
            // A bank file's lines have one length: the first tells how many.
            linhas.reservar(qsizetype(tamanhoArquivo / (tamanho + 1) + 1));
        linhas.acrescentar(linha, tamanho);
    }

    qsizetype m_maximo;
    QByteArray m_resto;
    bool m_esperando = false;
    bool m_cr = false;
    int m_linhaLonga = 0;
    bool m_parou = false;
    qsizetype m_proximoCR = -1;
    qsizetype m_proximoLF = -1;
};

// Copies n characters to n bytes, one byte per character, while looking for
// anything beyond ASCII; true when there was none (bank lines nearly always
// are plain ASCII; otherwise the caller encodes the line again through the
// code page). Sixteen characters at a time where the processor allows.
bool estreitarAscii(char* destino, const char16_t* origem, qsizetype n)
{
    qsizetype k = 0;
    char16_t bits = 0;
#if defined(__SSE2__)
    __m128i acumulado = _mm_setzero_si128();
    for (; k + 16 <= n; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + k + 8));
        acumulado = _mm_or_si128(acumulado, _mm_or_si128(a, b));
        // Characters above 255 are clamped here; the bits above tell of them.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + k), _mm_packus_epi16(a, b));
    }
    // Any character of 0x80 or more sets a bit among 0xFF80 of its lane.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(acumulado, _mm_set1_epi16(short(0xFF80))),
                                          _mm_setzero_si128())) != 0xFFFF)
        bits = 0x80;
#endif
    for (; k < n; ++k) {
        destino[k] = char(origem[k]);
        bits |= origem[k];
    }
    return bits < 0x80;
}

ErroBoleto erroGravar(const QString& caminho, const QFileDevice& f)
{
    return ErroBoleto(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivos::motivoFalha(f)));
}

// Lines encoded one byte per character into a buffer of a fixed size, written
// to a QSaveFile as it fills: a file of any length costs no more memory than
// the buffer (and no copy of the whole file).
class Escritor {
public:
    explicit Escritor(const QString& caminho)
        : m_caminho(caminho), m_f(caminho), m_buffer(Bloco, Qt::Uninitialized), m_out(m_buffer.data())
    {
        const bool existia = QFileInfo::exists(caminho);
        if (!m_f.open(QIODevice::WriteOnly))
            throw erroGravar(m_caminho, m_f);
        // A new file holds payers' names, documents and amounts: private
        // before its first byte, as every saved file (its owner's alone, or,
        // in a folder its group shares, that group's: arquivo_privado.h). One
        // that is replaced keeps the mode it had.
        if (!existia) {
            const privado::Modo m = privado::modoEm(QFileInfo(caminho).absolutePath());
            const int fd = m_f.handle();
            bool ok = fd >= 0 && ::fchmod(fd, m.arquivo) == 0;
            if (ok && m.grupo >= 0)
                ok = ::fchown(fd, uid_t(-1), gid_t(m.grupo)) == 0;
            if (!ok)
                throw ErroBoleto(
                    QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo não pôde ser protegido "
                                   "(permissões da pasta)")
                        .arg(m_caminho));
        }
    }

    void escrever(QStringView l)
    {
        const char16_t* c = l.utf16();
        const qsizetype n = l.size();
        char* const inicio = m_buffer.data();
        if (n + 2 <= Bloco) {
            if (m_out - inicio + n + 2 > Bloco)
                esvaziar();
            if (estreitarAscii(m_out, c, n)) {
                m_out += n;
            } else {
                // The code page, one byte per character.
                const QByteArray bytes = win1252::codificar(l);
                memcpy(m_out, bytes.constData(), size_t(bytes.size()));
                m_out += bytes.size();
            }
        } else {
            // A line longer than the buffer: written as it is.
            esvaziar();
            const QByteArray bytes = win1252::codificar(l);
            if (m_f.write(bytes) != bytes.size())
                throw erroGravar(m_caminho, m_f);
        }
        *m_out++ = '\r';
        *m_out++ = '\n';
    }

    void concluir()
    {
        esvaziar();
        // Qt's own buffer goes out and is checked before the file takes the
        // final name: a full disk refuses the file here.
        if (!m_f.flush() || !m_f.commit())
            throw erroGravar(m_caminho, m_f);
    }

private:
    static constexpr qsizetype Bloco = 256 * 1024;

    void esvaziar()
    {
        const qsizetype n = m_out - m_buffer.data();
        if (n > 0 && m_f.write(m_buffer.data(), n) != n)
            throw erroGravar(m_caminho, m_f);
        m_out = m_buffer.data();
    }

    QString m_caminho;
    QSaveFile m_f;
    QByteArray m_buffer;
    char* m_out;
};

} // namespace

qsizetype TamanhoSemFimDeArquivoDos(QByteArrayView bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == FimDeArquivoDos)
        --n;
    return n;
}

QStringList SepararLinhas(const QByteArray& bytes)
{
    QStringList linhas;
    ParaLista destino{linhas};
    const qsizetype n = TamanhoSemFimDeArquivoDos(bytes);
    Separador<ParaLista>().bloco(bytes.constData(), n, true, destino, n);
    return linhas;
}

QStringList LerLinhasArquivo(const QString& caminho)
{
    if (!QFileInfo::exists(caminho))
        throw ErroBoleto(QStringLiteral("O arquivo %1 não foi localizado").arg(caminho));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBoleto(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivos::motivoFalhaLeitura(f)));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroBoleto(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivos::motivoFalhaLeitura(f)));
    return SepararLinhas(bytes);
}

namespace {

// The return file's bytes, read whole after the checks of LerLinhasRetorno,
// and a splitter that stops at a line past the longest layout.
template <class Destino>
QByteArray lerRetorno(const QString& caminho, const std::function<Destino(const QByteArray&)>& destinoDe)
{
    if (!QFileInfo::exists(caminho))
        throw ErroBoleto(QStringLiteral("O arquivo %1 não foi localizado").arg(caminho));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBoleto(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivos::motivoFalhaLeitura(f)));
    auto grandeDemais = [&] {
        return ErroBoleto(QStringLiteral("O arquivo %1 tem mais de %2 MB: é maior do que qualquer arquivo de retorno "
                                         "que um banco envia. Confira se é o arquivo certo.")
                              .arg(caminho)
                              .arg(TamanhoMaximoRetorno / (1024 * 1024)));
    };
    const qint64 tamanho = f.size();
    if (tamanho > TamanhoMaximoRetorno)
        throw grandeDemais();
    // Read whole (it is bounded above) and split once; a line past the
    // longest layout stops the split there.
    const QByteArray bytes = f.read(TamanhoMaximoRetorno + 1);
    if (f.error() != QFileDevice::NoError)
        throw ErroBoleto(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivos::motivoFalhaLeitura(f)));
    if (bytes.size() > TamanhoMaximoRetorno)
        throw grandeDemais();
    Destino destino = destinoDe(bytes);
    Separador<Destino> separador(LinhaMaximaRetorno);
    // Bank software of older systems ends the file with the DOS end-of-file
    // byte, after the last line's end or straight after its last character:
    // the file ends there.
    const qsizetype n = TamanhoSemFimDeArquivoDos(bytes);
    separador.bloco(bytes.constData(), n, true, destino, n);
    if (separador.linhaLonga())
        throw ErroBoleto(QStringLiteral("A linha %1 do arquivo %2 tem mais de %3 caracteres: não é uma linha de "
                                        "arquivo de retorno (CNAB 240 ou 400).")
                             .arg(separador.linhaLonga())
                             .arg(caminho)
                             .arg(LinhaMaximaRetorno));
    return bytes;
}

} // namespace

QStringList LerLinhasRetorno(const QString& caminho)
{
    QStringList linhas;
    lerRetorno<ParaLista>(caminho, [&](const QByteArray&) { return ParaLista{linhas}; });
    return linhas;
}

LinhasRetorno LerArquivoRetorno(const QString& caminho)
{
    std::vector<LinhasRetorno::Trecho> trechos;
    QByteArray bytes = lerRetorno<ParaTrechos>(caminho, [&](const QByteArray& b) {
        return ParaTrechos{b.constData(), trechos};
    });
    return LinhasRetorno(std::move(bytes), std::move(trechos));
}

void GravarLinhasArquivo(const QString& caminho, const QStringList& linhas)
{
    Escritor e(caminho);
    for (const QString& l : linhas)
        e.escrever(l);
    e.concluir();
}

struct ArquivoRemessa::Impl {
    QString caminho;
    std::optional<Escritor> escritor;
    qsizetype quantidade = 0;
    qsizetype tamanho = 0;
};

ArquivoRemessa::ArquivoRemessa(const QString& caminho) : d(std::make_unique<Impl>())
{
    d->caminho = caminho;
}

ArquivoRemessa::~ArquivoRemessa() = default;

void ArquivoRemessa::linha(QStringView texto)
{
    // Every line of a remittance has the same length, 240 or 400: a bank
    // writer that produced anything else would send the bank a file it rejects.
    const qsizetype n = texto.size();
    if (d->quantidade == 0) {
        if (n != 240 && n != 400)
            throw ErroBoleto(
                QStringLiteral("A linha 1 do arquivo remessa tem %1 caracteres; o layout exige 240 ou 400.").arg(n));
        d->tamanho = n;
        d->escritor.emplace(d->caminho);
    } else if (n != d->tamanho) {
        throw ErroBoleto(QStringLiteral("A linha %1 do arquivo remessa tem %2 caracteres; as demais têm %3.")
                             .arg(d->quantidade + 1)
                             .arg(n)
                             .arg(d->tamanho));
    }
    d->escritor->escrever(texto);
    ++d->quantidade;
}

qsizetype ArquivoRemessa::quantidade() const
{
    return d->quantidade;
}

void ArquivoRemessa::recomecar()
{
    // The temporary file is dropped; the next line starts a new one.
    d->escritor.reset();
    d->quantidade = 0;
    d->tamanho = 0;
}

void ArquivoRemessa::concluir()
{
    if (d->quantidade == 0)
        throw ErroBoleto(QStringLiteral("O banco não gerou nenhuma linha para o arquivo remessa."));
    d->escritor->concluir();
    d->escritor.reset();
}

} // namespace cnab
