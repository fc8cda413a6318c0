-- Articles for direct sale are sold as treatments: one per speciality that sells the article, in a group
-- "Productos" of that speciality, with TRAVENDA the article's key and its price in every tariff's current period.
-- When the speciality or the destination goes, the treatment is made inactive.
create procedure m_article_treatments (article integer)
as
declare code varchar(8);
declare name varchar(70);
declare price numeric(15, 2);
declare vat smallint;
declare selling boolean;
declare speciality integer;
declare treatment integer;
declare grup integer;
begin
    select artcodi, artdescripcio, artpvp, ivaregistre, arttipodestino = 2 from m_articles
    where artregistre = :article into :code, :name, :price, :vat, :selling;
    if (selling) then
        for select modregistre from m_articles_moduls where artregistre = :article into :speciality do
        begin
            grup = (select first 1 grtregistre from grups_tractaments
                    where modregistre = :speciality and grtnom = 'Productos' order by grtregistre);
            if (grup is null) then
            begin
                grup = next value for c_grups_tractaments;
                insert into grups_tractaments (grtregistre, grtnom, modregistre) values (:grup, 'Productos', :speciality);
            end
            treatment = (select first 1 traregistre from tractaments
                         where travenda = :article and modregistre = :speciality order by traregistre);
            if (treatment is null) then
                insert into tractaments (tracodi, tranom, grtregistre, modregistre, trapvp, iva, travenda, tranivell)
                values (:code, :name, :grup, :speciality, :price, :vat, :article, 0)
                returning traregistre into :treatment;
            else
                update tractaments
                set tracodi = :code, tranom = :name, trapvp = :price, iva = :vat, inactivo = 0, tranivell = 0
                where traregistre = :treatment;
            update tarifes_tractament p set preu = :price
            where p.traregistre = :treatment and p.preu <> :price
              and p.tperegistre = (select tperegistre from dame_periodo_tarifa(p.trfregistre, current_date));
        end
    update tractaments t set inactivo = 1
    where t.travenda = :article and t.inactivo = 0
      and (not :selling or not exists (select 1 from m_articles_moduls m
                                       where m.artregistre = :article and m.modregistre = t.modregistre));
end;

create trigger m_articles_treatments for m_articles after insert or update position 10 as
begin
    if (inserting or new.artcodi <> old.artcodi or new.artdescripcio is distinct from old.artdescripcio
        or new.artpvp <> old.artpvp or new.ivaregistre <> old.ivaregistre or new.arttipodestino <> old.arttipodestino)
    then
        execute procedure m_article_treatments(new.artregistre);
end;

create trigger m_articles_moduls_treatments for m_articles_moduls after insert or update or delete position 0 as
begin
    if (not inserting) then
        execute procedure m_article_treatments(old.artregistre);
    if (not deleting) then
        execute procedure m_article_treatments(new.artregistre);
end;

-- A deleted article's treatments sell nothing any more.
create trigger m_articles_baixa for m_articles before delete position 0 as
begin
    update tractaments set inactivo = 1, travenda = 0 where travenda = old.artregistre;
end;
