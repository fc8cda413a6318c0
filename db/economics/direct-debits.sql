-- Invoicing budgets' instalments by direct debit: the files of each run, the invoicing of one instalment, what the
-- file writer reads, and the forecast.

create exception e_no_direct_debit_method 'El banco presentador no tiene una forma de pago de anticipo';

-- The number in decimal, zero-padded to the width.
create procedure sys_strzero (numero integer, ancho integer)
returns (cadena varchar(20))
as
begin
    cadena = lpad(numero, maxvalue(ancho, char_length(numero)), '0');
    suspend;
end;

-- An IBAN without blanks whose check digits are right.
create function iban_ok (iban varchar(40)) returns boolean
as
declare code varchar(40);
declare rest integer = 0;
declare i integer = 1;
declare c varchar(1);
declare d integer;
begin
    code = upper(replace(coalesce(iban, ''), ' ', ''));
    if (char_length(code) < 15 or code not similar to '[A-Z]{2}[0-9]{2}[A-Z0-9]+') then
        return false;
    code = substring(code from 5) || substring(code from 1 for 4);
    while (i <= char_length(code)) do
    begin
        c = substring(code from i for 1);
        d = position(c in '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ') - 1;
        rest = mod(rest * iif(d >= 10, 100, 10) + d, 97);
        i = i + 1;
    end
    return rest = 1;
end;

-- The patient's own direct-debit data.
create view wpacients_sepa (pacregistre, titular, nom, adreca, pobregistre, cp, telefon, dni, iban) as
select pacregistre, coalesce(nullif(trim(dom_titular), ''), pacnomcomplert), coalesce(nullif(trim(dom_nom), ''),
       pacnomcomplert), coalesce(nullif(trim(dom_adreca), ''), pacadreca), iif(dom_pobregistre <> 0, dom_pobregistre,
       pobregistre), coalesce(nullif(trim(dom_cp), ''), paccp), pactelefon1, coalesce(nullif(trim(dom_dni), ''), pacnif),
       upper(replace(trim(dom_iban), ' ', ''))
from s_pacients;

-- The debtor of a budget's instalments: the budget's account, else its patient's, and the bank's BIC, else that of
-- the Spanish bank that the IBAN names.
create view wpressupostos_sepa (preregistre, titular, dni, adreca, cp, poblacion, provincia, iban, bic) as
select d.preregistre, d.titular, d.dni, d.dom_adreca, d.dom_cp, o.pobnom, o.pobprovincia, d.iban,
       upper(replace(coalesce(nullif(trim(e.entbic), ''),
                              (select first 1 entbic from s_entitats
                               where d.iban starting with 'ES' and entcodi = substring(d.iban from 5 for 4)
                                 and trim(entbic) > ''),
                              ''), ' ', ''))
from (select p.preregistre, p.dom_adreca, p.dom_cp, p.dom_pobregistre, p.entregistre,
             coalesce(nullif(trim(p.dom_titular), ''), nullif(trim(s.dom_titular), '')) titular,
             upper(trim(coalesce(nullif(trim(p.dom_dni), ''), nullif(trim(s.dom_dni), ''), s.pacnif))) dni,
             upper(replace(coalesce(nullif(trim(p.dom_iban), ''), nullif(trim(s.dom_iban), ''), ''), ' ', '')) iban
      from pressupostos p
      join s_pacients s on s.pacregistre = p.pacregistre) d
left join s_poblacions o on o.pobregistre = d.dom_pobregistre
left join s_entitats e on e.entregistre = d.entregistre and e.entregistre <> 0;

-- The presenting and creditor company of a bank account. The initial company's NIF, which the catalogues do not take,
-- is the clinic's own from the settings until the company has one.
create view wbancs_sepa (banregistre, nif, nom, sufijo, bic, iban, pais, adreca, entidad, agencia) as
select b.banregistre,
       upper(replace(trim(coalesce(nullif(trim(m.empnif), ''), iif(m.sistema = 1, nullif(trim(p.nif_clinica), ''), null))),
                     ' ', '')),
       trim(coalesce(nullif(trim(m.empraosocial), ''), m.empnom)),
       b.sufijo, upper(replace(trim(e.entbic), ' ', '')), upper(replace(trim(b.iban), ' ', '')),
       (select first 1 upper(paia2) from s_paisos where pairegistre = o.pairegistre and trim(paia2) > ''),
       m.empadreca, b.entitat, b.agencia
from bancs b
join s_empreses m on m.empregistre = b.empregistre
left join s_entitats e on e.entregistre = iif(b.entregistre <> 0, b.entregistre,
                                               (select first 1 entregistre from s_entitats where entcodi = b.entitat))
left join s_poblacions o on o.pobregistre = m.pobregistre
left join parametres p on p.terminal = 1
where b.banregistre > 0;

-- Every instalment of accepted budgets due by direct debit between two dates and not yet invoiced, with its
-- debtor's account. dom_error is 1 for a row that cannot be debited: no IBAN, a wrong one, or no holder.
create procedure direct_debit_forecast (first_day date, last_day date)
returns (quoregistre integer, preregistre integer, pacregistre integer, prfregistre integer, data timestamp,
         total numeric(15, 2), prenumero_txt varchar(10), pacnomcomplert varchar(72), pachistorian integer,
         pacnif varchar(15), pobnom varchar(40), dom_titular varchar(150), dom_iban varchar(40), dom_error smallint)
as
begin
    for select q.quoregistre, p.preregistre, p.pacregistre, p.prfregistre, q.data, q.total, p.prenumero_txt,
               s.pacnomcomplert, s.pachistorian, s.pacnif, o.pobnom
        from pressupostos_quotes q
        join pressupostos p on p.preregistre = q.preregistre
        join s_pacients s on s.pacregistre = p.pacregistre
        left join s_poblacions o on o.pobregistre = p.dom_pobregistre
        where p.preestat = 1 and q.carregistre = 0 and q.tipus = 'D' and q.total > 0
          and q.data >= :first_day and q.data < dateadd(1 day to :last_day)
        order by q.data, p.prenumero_txt
        into :quoregistre, :preregistre, :pacregistre, :prfregistre, :data, :total, :prenumero_txt, :pacnomcomplert,
             :pachistorian, :pacnif, :pobnom
    do begin
        -- The holder's particulars by the budget's key: joined, the view would be worked out for every budget.
        dom_titular = null;
        dom_iban = '';
        select titular, coalesce(iban, '') from wpressupostos_sepa where preregistre = :preregistre
        into :dom_titular, :dom_iban;
        dom_error = iif(dom_iban = '' or not iban_ok(dom_iban) or coalesce(trim(dom_titular), '') = '', 1, 0);
        suspend;
    end
end;

-- Budgets made between two dates in the states from first_state to last_state; error is 1 when neither the budget
-- nor its patient has an IBAN.
create procedure direct_debit_budget_states (first_day date, last_day date, first_state integer, last_state integer,
                                            first_error integer, last_error integer)
returns (preregistre integer, predata timestamp, prenumero_txt varchar(10), preestat_txt varchar(30),
         pacnomcomplert varchar(72), pachistorian integer, import_total numeric(15, 2),
         import_facturat numeric(15, 2), import_pendent numeric(15, 2), dom_iban varchar(40), error smallint)
as
begin
    for select p.preregistre, p.predata, p.prenumero_txt, nombre_estado('PRESSUPOSTOS', p.preestat), s.pacnomcomplert,
               s.pachistorian, p.import_total, p.import_facturat, p.import_pendent
        from pressupostos p
        join s_pacients s on s.pacregistre = p.pacregistre
        where p.preregistre > 0 and p.predata >= :first_day and p.predata < dateadd(1 day to :last_day)
          and p.preestat between :first_state and :last_state
        order by p.predata, p.prenumero_txt
        into :preregistre, :predata, :prenumero_txt, :preestat_txt, :pacnomcomplert, :pachistorian, :import_total,
             :import_facturat, :import_pendent
    do begin
        -- By the budget's key, as the forecast does: joined, the view was worked out for every budget of the clinic.
        dom_iban = '';
        select coalesce(iban, '') from wpressupostos_sepa where preregistre = :preregistre into :dom_iban;
        error = iif(dom_iban = '', 1, 0);
        if (error between first_error and last_error) then
            suspend;
    end
end;

-- A run's file: numbered one above the day's last under a lock that serialises the runs, by the current user.
create trigger arxius_domiciliacions_alta for arxius_domiciliacions before insert
as
declare found integer;
begin
    if (new.arxregistre is null) then
        new.arxregistre = next value for c_arxius_domiciliacions;
    if (new.arxregistre = 0) then
        exit;
    select arxregistre from arxius_domiciliacions where arxregistre = 0 with lock into :found;
    new.fecha = coalesce(new.fecha, current_date);
    new.data_txt = coalesce(new.data_txt, replace(cast(new.fecha as varchar(10)), '-', ''));
    new.nom_arxiu = coalesce(new.nom_arxiu, 'SEPA_' || new.data_txt);
    new.ordre = (select coalesce(max(ordre), 0) + 1 from arxius_domiciliacions where fecha = new.fecha);
    new.numrebuts = 0;
    new.total = 0;
    new.usrregistre = coalesce(new.usrregistre, rdb$get_context('USER_SESSION', 'USRREGISTRE'));
end;

-- Deleting a file undoes its run: each instalment's advance goes (refused when it has been drawn on), so the
-- instalment returns to the forecast, and the member fees that the run added go too.
create trigger arxius_domiciliacions_baixa for arxius_domiciliacions before delete
as
declare instalment integer;
declare advance integer;
begin
    if (old.arxregistre = 0) then
        exit;
    for select quoregistre, carregistre from pressupostos_quotes where arxregistre = old.arxregistre
        into :instalment, :advance
    do begin
        delete from cobraments where carregistre = :advance and es_deposito = '1' and es_anticipo = 1;
        update pressupostos_quotes set arxregistre = 0 where quoregistre = :instalment;
        delete from pressupostos_quotes where added_by = :instalment;
    end
end;

-- Invoices one instalment of a run: the invoiced advance that takeAdvance writes, by the presenting bank's advance
-- method, on the charge date, from the company that owns the account and in its series. For a member fee it adds
-- the next period's fee. Gives the advance, or 0 when the instalment was invoiced meanwhile or its budget is no
-- longer accepted.
create procedure genera_factura_pre (pacregistre integer, fecha date, total numeric(15, 2), preregistre integer,
                                     quoregistre integer, arxregistre integer)
returns (carregistre integer)
as
declare found integer;
declare method integer;
declare company integer;
declare series integer;
declare invoice integer;
declare member varchar(1);
declare period integer;
declare due timestamp;
declare budget_total numeric(15, 2);
declare number_text varchar(10);
begin
    carregistre = 0;
    execute procedure lock_patient(pacregistre);
    select quoregistre from pressupostos_quotes where quoregistre = :quoregistre with lock into :found;
    found = null;
    select q.quoregistre, q.data from pressupostos_quotes q
    join pressupostos p on p.preregistre = q.preregistre
    where q.quoregistre = :quoregistre and q.preregistre = :preregistre and q.carregistre = 0 and q.tipus = 'D'
      and p.preestat = 1 and p.pacregistre = :pacregistre
    into :found, :due;
    if (found is null) then
    begin
        suspend;
        exit;
    end
    select first 1 f.forma_pago, b.empregistre, coalesce(e.serie_fra, 0)
    from arxius_domiciliacions a
    join bancs b on b.banregistre = a.banregistre
    join s_empreses e on e.empregistre = b.empregistre
    join formas_pago f on f.banregistre = b.banregistre and f.deposito = '2' and coalesce(f.inactiva, 0) = 0
    where a.arxregistre = :arxregistre
    order by f.forma_pago
    into :method, :company, :series;
    if (method is null) then
        exception e_no_direct_debit_method;

    invoice = take_invoice_number(0, extract(year from fecha), series);
    execute procedure procesa_entrega_acuenta(pacregistre, fecha, total, preregistre, 0, invoice, series)
        returning_values carregistre;
    update carregs set empregistre = :company where carregistre = :carregistre;
    execute procedure record_advance(carregistre, total, method);
    update cobraments set quoregistre = :quoregistre, preregistre = :preregistre
    where carregistre = :carregistre and es_deposito = '1';
    select prenumero_txt, facturacion_periodica, facturacion_periodica_periode, import_total from pressupostos
    where preregistre = :preregistre
    into :number_text, :member, :period, :budget_total;
    update visites_tractaments set texte = left(traduccion('PAGO_CUENTA_PRESUPUESTO') || ' ' || :number_text, 250)
    where carregistre = :carregistre;
    update pressupostos_quotes set carregistre = :carregistre, arxregistre = :arxregistre
    where quoregistre = :quoregistre;
    if (member = '1') then
        insert into pressupostos_quotes (preregistre, tipus, data, total, added_by)
        values (:preregistre, 'D',
                dateadd(decode(coalesce(:period, 0), 1, 2, 2, 3, 3, 4, 4, 6, 5, 12, 1) month to :due),
                :budget_total, :quoregistre);
    suspend;
end;

execute procedure traduccion_alta('PAGO_CUENTA_PRESUPUESTO', 'Pago a cuenta presupuesto', 'Pagament a compte pressupost');

insert into formas_pago (forma_pago, nombre, deposito, banregistre)
values (23, 'DOMICILIACIÓN SEPA', '2', (select min(banregistre) from bancs where banregistre > 0));
