-- Invoice and credit numbers. Every invoice of a series and year, whatever makes it, shares one counter.
--
-- The alta_ procedures only propose. A writer calls take_invoice_number or take_credit_number, which lock the series
-- until its transaction ends.

create exception e_number_used 'Este número de factura ya existe';
create exception e_number_out_of_range 'Número de documento fuera de rango';

create procedure lock_series (series integer, fiscal_year integer)
as
declare found integer;
begin
    if (not exists(select 1 from numbering_locks where serie = :series and exercici = :fiscal_year)) then
    begin
        insert into numbering_locks (serie, exercici) values (:series, :fiscal_year);
        when gdscode unique_key_violation do
            found = series;  -- another workstation has just opened the year
    end
    select serie from numbering_locks where serie = :series and exercici = :fiscal_year with lock into :found;
end;

-- The numbers given in a counter ('FACTURES_PAC', 'ABONOS' or 'FACTURES_MUTUA'), highest first.
create procedure used_numbers (counter varchar(32), fiscal_year integer, series integer)
returns (registre integer)
as
begin
    if (counter = 'ABONOS') then
        for select abono from carregs where credit_series = :series and credit_year = :fiscal_year and abono > 0
            order by credit_series desc, credit_year desc, abono desc into :registre
        do suspend;
    else if (counter = 'FACTURES_MUTUA') then
        for select frmnumero from tarifes_factures where serie = :series and exercici = :fiscal_year and frmnumero > 0
            order by frmnumero desc into :registre
        do suspend;
    else
        for select fraregistre from carregs where serie = :series and exercici = :fiscal_year and fraregistre > 0
            order by serie desc, exercici desc, fraregistre desc into :registre
        do suspend;
end;

create function lowest_number (counter varchar(32)) returns integer
as
begin
    return maxvalue(1, coalesce((select minimo from s_rangos where tabla = 'CARREGS' and tipo = :counter), 1));
end;

-- The runs of free numbers, highest first. The first is the one number after the last given.
create procedure number_gaps (counter varchar(32), fiscal_year integer, series integer)
returns (low integer, high integer)
as
declare lowest integer;
declare used integer;
begin
    lowest = lowest_number(counter);
    for select registre from used_numbers(:counter, :fiscal_year, :series) into :used do
    begin
        if (used < lowest) then
            leave;
        low = used + 1;
        high = coalesce(high, low);
        if (low <= high) then
            suspend;
        high = used - 1;
    end
    low = lowest;
    high = coalesce(high, low);
    if (low <= high) then
        suspend;
end;

-- Up to `wanted` free numbers: the lowest with 'ASC'; otherwise the one after the last given, then the gaps downwards.
create procedure free_numbers (counter varchar(32), direction varchar(4), wanted integer, fiscal_year integer,
                               series integer)
returns (registre integer)
as
declare low integer;
declare high integer;
begin
    wanted = coalesce(wanted, 1);
    if (direction = 'ASC') then
        for select low, high from number_gaps(:counter, :fiscal_year, :series) order by low into :registre, :high do
            while (registre <= high) do
            begin
                suspend;
                wanted = wanted - 1;
                if (wanted <= 0) then
                    exit;
                registre = registre + 1;
            end
    else
        for select low, high from number_gaps(:counter, :fiscal_year, :series) into :low, :registre do
            while (registre >= low) do
            begin
                suspend;
                wanted = wanted - 1;
                if (wanted <= 0) then
                    exit;
                registre = registre - 1;
            end
end;

-- Without an order, the next invoice number of the series in the year; with one, its free numbers.
create procedure alta_factura_p (ordre varchar(4), registros integer, exercici integer, serie integer)
returns (registre integer)
as
begin
    for select registre from free_numbers('FACTURES_PAC', :ordre, :registros, :exercici, :serie) into :registre do
        suspend;
end;

-- The same for credit notes and rectifying invoices.
create procedure alta_abonos (ordre varchar(4), registros integer, exercici integer, serie integer)
returns (registre integer)
as
begin
    for select registre from free_numbers('ABONOS', :ordre, :registros, :exercici, :serie) into :registre do
        suspend;
end;

-- The same for insurers' invoices.
create procedure alta_factura_m (ordre varchar(4), registros integer, exercici integer, serie integer)
returns (registre integer)
as
begin
    for select registre from free_numbers('FACTURES_MUTUA', :ordre, :registros, :exercici, :serie) into :registre do
        suspend;
end;

-- The lowest free invoice number of the series in the year.
create procedure dona_hueco_factures (exercici integer, serie integer)
returns (hueco integer)
as
begin
    select registre from alta_factura_p('ASC', 1, :exercici, :serie) into :hueco;
    suspend;
end;

create function invoice_number_used (number integer, fiscal_year integer, series integer) returns boolean
as
begin
    return exists(select 1 from carregs where serie = :series and exercici = :fiscal_year and fraregistre = :number);
end;

create procedure require_number_in_range (counter varchar(32), number integer)
as
begin
    if (exists(select 1 from s_rangos
               where tabla = 'CARREGS' and tipo = :counter and :number not between minimo and maximo)) then
        exception e_number_out_of_range;
end;

-- Locks the series and gives the number to write: `wanted` if above 0, which must be free; else the next one.
create function take_invoice_number (wanted integer, fiscal_year integer, series integer) returns integer
as
begin
    execute procedure lock_series(series, fiscal_year);
    if (coalesce(wanted, 0) <= 0) then
        return (select registre from alta_factura_p(null, null, :fiscal_year, :series));
    if (invoice_number_used(wanted, fiscal_year, series)) then
        exception e_number_used;
    return wanted;
end;

-- The same for credit notes and rectifying invoices.
create function take_credit_number (wanted integer, fiscal_year integer, series integer) returns integer
as
begin
    execute procedure lock_series(series, fiscal_year);
    if (coalesce(wanted, 0) <= 0) then
        return (select registre from alta_abonos(null, null, :fiscal_year, :series));
    if (exists(select 1 from carregs where credit_series = :series and credit_year = :fiscal_year and abono = :wanted)) then
        exception e_number_used;
    return wanted;
end;

insert into s_sql (modulo, tipo, sentencia)
values ('HUECOS', 'FACTURA_P', 'select registre from alta_factura_p(:ORDRE, :REGISTROS, :EXERCICI, :SERIE)');
insert into s_sql (modulo, tipo, sentencia)
values ('HUECOS', 'FACTURA_M', 'select registre from alta_factura_m(:ORDRE, :REGISTROS, :EXERCICI, :SERIE)');
insert into s_sql (modulo, tipo, sentencia)
values ('HUECOS', 'ABONAMENTS', 'select registre from alta_abonos(:ORDRE, :REGISTROS, :EXERCICI, :SERIE)');
