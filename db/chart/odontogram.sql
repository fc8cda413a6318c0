-- The odontogram: what is drawn on each of a patient's teeth, and where each picture goes.

create sequence c_pecapacient;

-- One picture on one tooth from a date on; the initial situation is dated 01/01/1901. Tooth states (pictures 25
-- provisional, 26 absent, 27 definitive) are written by the chart on the permanent tooth; every other row follows a
-- visit treatment (trvregistre) or an oral-situation record (sitregistre) and is kept by the triggers below.
-- A budget's print writes scratch rows under the patient's key negated, so the patient is no foreign key.
create table pecapacient (
    pepregistre      integer not null primary key,
    pacregistre      integer not null,
    peppeca          integer default 0 not null,
    pepdata          date not null,
    pepstrdata       varchar(8),
    pepnivell        varchar(3) default '0',
    trvregistre      integer default 0 not null,
    peptractamentbmp integer default 0 not null,
    sitregistre      integer default 0 not null,
    pepcodi          varchar(22),  -- orders the pictures of one date: states first, then by layer
    id               integer
);

create index pecapacient_pacient on pecapacient (pacregistre, pepdata);
create index pecapacient_tractament on pecapacient (trvregistre);
create index pecapacient_situacio on pecapacient (sitregistre);

create trigger pecapacient_alta for pecapacient before insert position 0 as
begin
    if (new.pepregistre is null) then
        new.pepregistre = next value for c_pecapacient;
end;

-- Where each picture is drawn on each tooth, in the drawing's logical pixels, and the picture itself as SVG.
create table bmptractaments (
    peptractamentbmp integer not null references peptractamentbmp on delete cascade,
    bmppeca          integer not null,
    bmpleft          integer,
    bmptop           integer,
    bmptransparent   varchar(1) default '1',  -- '0': the picture covers what lies below it
    imatge           blob,
    bmppicture       varchar(15),
    bmptractament    varchar(15),
    primary key (peptractamentbmp, bmppeca)
);

-- The teeth along the arches, as the odontogram draws them from the left: the upper arch, then the lower.
create table s_piezas (
    pieza integer not null primary key,
    orden integer not null
);

create unique index s_piezas_orden on s_piezas (orden);

-- The pictures that only the chart lays; the treatments' own are in the catalogue.
insert into peptractamentbmp (registre, nom) values (12, 'Obturación vestibular');
insert into peptractamentbmp (registre, nom) values (14, 'Obturación izquierda');
insert into peptractamentbmp (registre, nom) values (15, 'Obturación oclusal');
insert into peptractamentbmp (registre, nom) values (16, 'Obturación derecha');
insert into peptractamentbmp (registre, nom) values (18, 'Obturación lingual');
insert into peptractamentbmp (registre, nom) values (21, 'Puente, pilar derecho');
insert into peptractamentbmp (registre, nom) values (22, 'Puente, pilar izquierdo');
insert into peptractamentbmp (registre, nom) values (23, 'Puente, póntico');
insert into peptractamentbmp (registre, nom) values (25, 'Pieza provisional');
insert into peptractamentbmp (registre, nom) values (26, 'Pieza ausente');
insert into peptractamentbmp (registre, nom) values (27, 'Pieza definitiva');
insert into peptractamentbmp (registre, nom, visible, ordre) values (30, 'Caries', '1', 9);

insert into s_piezas (pieza, orden)
select t.pieza, t.orden from (
    select 18 pieza, 1 orden from rdb$database union all select 17, 2 from rdb$database
    union all select 16, 3 from rdb$database union all select 15, 4 from rdb$database
    union all select 14, 5 from rdb$database union all select 13, 6 from rdb$database
    union all select 12, 7 from rdb$database union all select 11, 8 from rdb$database
    union all select 21, 9 from rdb$database union all select 22, 10 from rdb$database
    union all select 23, 11 from rdb$database union all select 24, 12 from rdb$database
    union all select 25, 13 from rdb$database union all select 26, 14 from rdb$database
    union all select 27, 15 from rdb$database union all select 28, 16 from rdb$database
    union all select 48, 17 from rdb$database union all select 47, 18 from rdb$database
    union all select 46, 19 from rdb$database union all select 45, 20 from rdb$database
    union all select 44, 21 from rdb$database union all select 43, 22 from rdb$database
    union all select 42, 23 from rdb$database union all select 41, 24 from rdb$database
    union all select 31, 25 from rdb$database union all select 32, 26 from rdb$database
    union all select 33, 27 from rdb$database union all select 34, 28 from rdb$database
    union all select 35, 29 from rdb$database union all select 36, 30 from rdb$database
    union all select 37, 31 from rdb$database union all select 38, 32 from rdb$database) t;

insert into fusio_taules (taula, concepte) values ('PECAPACIENT', 'Odontograma');

-- The layer a picture is drawn in among those of one date: implants under crowns, extractions over everything.
create function picture_layer (picture integer) returns varchar(1)
as
begin
    return case
        when picture = 2 then '1'
        when picture in (3, 6) then '2'
        when picture in (8, 12, 14, 15, 16, 18, 30) then '3'
        when picture in (4, 5, 7, 20, 21, 22, 23) then '4'
        when picture = 9 then '5'
        else '6' end;
end;

-- Lays the pictures of one record on its teeth: a filling on each surface marked, a bridge as its two abutments and
-- the pontics between them, a prosthesis on every tooth of its range, anything else on its one tooth.
create procedure lay_treatment (patient integer, on_date date, treatment integer, first_tooth integer,
                                last_tooth integer, surfaces varchar(5), line integer, situation integer)
as
declare picture integer;
declare filling varchar(1);
declare record_key varchar(10);
declare first_place integer;
declare last_place integer;
declare tooth integer;
declare place integer;
declare s integer;
begin
    select peptractamentbmp, traobturacio from tractaments where traregistre = :treatment into :picture, :filling;
    first_tooth = coalesce(first_tooth, 0);
    last_tooth = coalesce(nullif(last_tooth, 0), first_tooth);
    if (coalesce(picture, 0) = 0 or first_tooth = 0) then
        exit;
    record_key = lpad(iif(line <> 0, line, situation), 10, '0');

    if (filling = '1') then
    begin
        s = 1;
        while (s <= 5) do
        begin
            if (substring(surfaces from s for 1) = '1') then
            begin
                picture = decode(s, 1, 12, 2, 14, 3, 15, 4, 16, 18);
                insert into pecapacient (pacregistre, peppeca, pepdata, pepnivell, trvregistre, sitregistre,
                                         peptractamentbmp, pepcodi)
                values (:patient, :first_tooth, :on_date, '1', :line, :situation, :picture,
                        picture_layer(:picture) || :record_key);
            end
            s = s + 1;
        end
        exit;
    end

    if (first_tooth = last_tooth or picture not in (9, 20)) then
    begin
        if (first_tooth = last_tooth) then
            insert into pecapacient (pacregistre, peppeca, pepdata, pepnivell, trvregistre, sitregistre,
                                     peptractamentbmp, pepcodi)
            values (:patient, :first_tooth, :on_date, '1', :line, :situation, :picture,
                    picture_layer(:picture) || :record_key);
        exit;
    end

    first_place = (select orden from s_piezas where pieza = iif(:first_tooth > 50, :first_tooth - 40, :first_tooth));
    last_place = (select orden from s_piezas where pieza = iif(:last_tooth > 50, :last_tooth - 40, :last_tooth));
    if (first_place > last_place) then
    begin
        place = first_place;
        first_place = last_place;
        last_place = place;
        tooth = first_tooth;
        first_tooth = last_tooth;
        last_tooth = tooth;
    end
    for select pieza, orden from s_piezas where orden between :first_place and :last_place order by orden
        into :tooth, :place
    do begin
        if (place = first_place) then
            tooth = first_tooth;
        else if (place = last_place) then
            tooth = last_tooth;
        else if (first_tooth > 50 and mod(tooth, 10) <= 5) then
            tooth = tooth + 40;
        s = iif(picture = 9, 9, iif(place = first_place, 22, iif(place = last_place, 21, 23)));
        insert into pecapacient (pacregistre, peppeca, pepdata, pepnivell, trvregistre, sitregistre,
                                 peptractamentbmp, pepcodi)
        values (:patient, :tooth, :on_date, '1', :line, :situation, :s, picture_layer(:s) || :record_key);
    end
end;

create trigger visites_tractaments_odontograma for visites_tractaments after insert or update or delete position 5 as
begin
    if (updating and new.traregistre = old.traregistre and new.peca1 is not distinct from old.peca1
        and new.peca2 is not distinct from old.peca2 and new.trvobt2 is not distinct from old.trvobt2
        and new.trvobt4 is not distinct from old.trvobt4 and new.trvobt5 is not distinct from old.trvobt5
        and new.trvobt6 is not distinct from old.trvobt6 and new.trvobt8 is not distinct from old.trvobt8) then
    begin
        if (new.data is distinct from old.data or new.pacregistre <> old.pacregistre) then
            update pecapacient set pepdata = coalesce(new.data, pepdata), pacregistre = new.pacregistre
            where trvregistre = new.trvregistre;
        exit;
    end
    -- A credit document's lines repeat the treatments they refund, which are drawn already.
    if (inserting and new.carregistre <> 0) then
        exit;
    if (not inserting) then
    begin
        if (new.carregistre <> 0 and not exists(select 1 from pecapacient where trvregistre = old.trvregistre)) then
            exit;
        delete from pecapacient where trvregistre = old.trvregistre;
    end
    if (not deleting and new.trvregistre <> 0) then
        execute procedure lay_treatment(new.pacregistre, new.data, new.traregistre, new.peca1, new.peca2,
            coalesce(new.trvobt2, '0') || coalesce(new.trvobt4, '0') || coalesce(new.trvobt5, '0')
                || coalesce(new.trvobt6, '0') || coalesce(new.trvobt8, '0'),
            new.trvregistre, 0);
end;
