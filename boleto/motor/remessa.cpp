#include "boleto/motor/remessa.h"

#include "boleto/banks/cabecalho_retorno400.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/carteira.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"

#include <new>

namespace {

QString semProcessamento(const QString& codigo)
{
    return QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível")
        .arg(codigo);
}

} // namespace

struct TTituloList::Bloco {
    alignas(TTitulo) unsigned char bytes[PorBloco * sizeof(TTitulo)];
    TTitulo* titulo(std::size_t k) { return std::launder(reinterpret_cast<TTitulo*>(bytes) + k); }
};

void TTituloList::Liberar::operator()(Bloco* b) const
{
    delete b;
}

TTituloList::TTituloList(const TTituloList& outra)
{
    for (const TTitulo& t : outra) {
        new (lugarNovo()) TTitulo(t);
        ++m_quantidade;
    }
}

TTituloList& TTituloList::operator=(const TTituloList& outra)
{
    if (this != &outra) {
        TTituloList copia(outra);
        *this = std::move(copia);
    }
    return *this;
}

TTituloList::TTituloList(TTituloList&& outra) noexcept
    : m_blocos(std::move(outra.m_blocos)), m_quantidade(outra.m_quantidade)
{
    outra.m_blocos.clear();
    outra.m_quantidade = 0;
}

TTituloList& TTituloList::operator=(TTituloList&& outra) noexcept
{
    if (this != &outra) {
        Clear();
        m_blocos = std::move(outra.m_blocos);
        m_quantidade = outra.m_quantidade;
        outra.m_blocos.clear();
        outra.m_quantidade = 0;
    }
    return *this;
}

void TTituloList::Clear()
{
    for (std::size_t i = m_quantidade; i > 0; --i)
        em(i - 1).~TTitulo();
    m_quantidade = 0;
    m_blocos.clear();
}

TTitulo& TTituloList::em(std::size_t i) const
{
    return *m_blocos[i / PorBloco]->titulo(i % PorBloco);
}

void* TTituloList::lugarNovo()
{
    if (m_quantidade == m_blocos.size() * PorBloco)
        m_blocos.emplace_back(new Bloco);
    return m_blocos.back()->titulo(m_quantidade % PorBloco);
}

TTitulo& TTituloList::Titulo(int indice)
{
    if (indice < 0 || indice >= Count())
        throw ErroBoleto(QStringLiteral("Índice da lista de títulos fora dos limites (%1)").arg(indice));
    return em(std::size_t(indice));
}

const TTitulo& TTituloList::Titulo(int indice) const
{
    return const_cast<TTituloList*>(this)->Titulo(indice);
}

TTitulo& TTituloList::AdicionarCopia(const TTitulo& titulo)
{
    // A copy made in place (as CopiarDe copies: every property but the page
    // layout, which a new title has at its default).
    TTitulo* t = new (lugarNovo()) TTitulo(titulo);
    ++m_quantidade;
    t->BoletoLayout = blPadrao;
    return *t;
}

TTitulo& TTituloList::Adicionar(TTitulo&& titulo)
{
    TTitulo* t = new (lugarNovo()) TTitulo(std::move(titulo));
    ++m_quantidade;
    return *t;
}

bool TRemessa::GerarArquivoRemessa()
{
    if (Titulos.isEmpty())
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const QString codigo = CodigoBancoFormatado(Titulos.Titulo(0).Cedente.ContaBancaria.Banco.Codigo());
    const TBancoBase* banco = ProcurarBanco(codigo);
    if (!banco)
        throw ErroBoleto(semProcessamento(codigo));
    // Every field of the file takes each title's carteira by the one reading
    // of its bank: a carteira the bank cannot read refuses the file.
    for (int i = 0; i < Titulos.Count(); ++i)
        (void)CarteiraDoTitulo(Titulos.Titulo(i));
    // The lines go to the file as the bank makes them; the file takes its
    // name only once the bank has answered True and every line was written.
    cnab::ArquivoRemessa arquivo(NomeArquivo);
    if (!banco->GerarRemessa(*this, cnab::LinhasRemessa(arquivo)))
        return false;
    arquivo.concluir();
    return true;
}

bool TRemessa::LerArquivoRetorno()
{
    Titulos.Clear();
    // The file stays as its bytes; the bank decodes each line as it reads it.
    const cnab::LinhasRetorno linhas = cnab::LerArquivoRetorno(NomeArquivo);
    auto semLayout = [&] {
        LayoutArquivo = laOutro;
        return ErroBoleto(NomeArquivo +
                          QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    };
    // A first line longer than any layout ended the reading there.
    if (!linhas.isEmpty() && linhas.tamanho(0) > cnab::LinhaMaximaRetorno)
        throw semLayout();
    if (linhas.size() < 3)
        return false;

    const QString primeira = linhas.first();
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira[142] != u'2')
            throw ErroBoleto(NomeArquivo +
                             QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!bancos::EhCabecalhoRetornoCobranca400(primeira))
            throw ErroBoleto(NomeArquivo +
                             QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = primeira.mid(76, 3);
    } else {
        throw semLayout();
    }
    TipoMovimento = tmRetorno;

    const TBancoBase* banco = ProcurarBanco(codigo);
    if (!banco)
        throw ErroBoleto(semProcessamento(codigo));
    try {
        banco->LerRetorno(*this, linhas);
    } catch (...) {
        // Nothing of a file that could not be read whole is settled.
        Titulos.Clear();
        throw;
    }
    if (Titulos.isEmpty())
        throw ErroBoleto(QStringLiteral("Nenhum título foi encontrado no arquivo de retorno %1.").arg(NomeArquivo));
    return true;
}
