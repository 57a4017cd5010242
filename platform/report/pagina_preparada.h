// Internal: the prepared pages. Each page is a list of drawing operations in
// report pixels from the paper's corner; only page numbers wait for painting.
#pragma once

#include <memory>
#include <vector>

class QPainter;

namespace relatorio {

struct InfoPagina {
    int numero = 1;
    int total = 1;
};

class Operacao {
public:
    virtual ~Operacao() = default;
    virtual void pintar(QPainter& p, const InfoPagina& info) const = 0;
};

struct PaginaPreparada {
    std::vector<std::unique_ptr<Operacao>> operacoes;
    void adicionar(std::unique_ptr<Operacao> op) { operacoes.push_back(std::move(op)); }
};

} // namespace relatorio
