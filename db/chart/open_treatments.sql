-- Treatments that take several visits, and vouchers: prepaid sessions of one treatment.

create sequence c_tractaments_bonus;

create table tractaments_bonus (
    bonregistre     integer not null primary key,
    pacregistre     integer not null references s_pacients,  -- its owner
    traregistre     integer not null references tractaments,
    iniciat         date not null,
    sessions        integer default 0 not null,
    sessions_fetes  integer default 0 not null,
    sessions_txt    computed by (cast(sessions_fetes || '/' || sessions as varchar(23))),
    cancelat        date,
    cancelat_usuari integer,
    cancelat_motiu  varchar(250)
);

-- The other patients who may use a voucher.
create table tractaments_bonus_comp (
    bonregistre integer not null references tractaments_bonus on delete cascade,
    pacregistre integer not null references s_pacients on delete cascade,
    primary key (bonregistre, pacregistre)
);

-- What was open when a visit was taken up again; the rows live while somebody works on it.
create table tractaments_oberts (
    visregistre integer not null references visites on delete cascade,
    hitregistre integer not null,
    bonregistre integer default 0 not null,
    primary key (visregistre, hitregistre, bonregistre)
);

-- What the visit's patient may continue in it: treatments whose last session was left open, and vouchers with sessions
-- left. `todos` 1 adds those that are finished or cancelled; `consulta` 1 those that the visit itself has touched.
create procedure donem_tractaments_oberts (visita integer, todos integer, consulta integer)
returns (pacregistre integer, traregistre integer, tracodi varchar(8), tranom varchar(70), texte varchar(250),
         peca1 smallint, peca2 smallint, obt2 varchar(1), obt4 varchar(1), obt5 varchar(1), obt6 varchar(1),
         obt8 varchar(1), hitregistre integer, unitats integer, num_visites integer, preregistre integer,
         bonregistre integer, sessions integer, ultima_data date, cancelat date, compartit varchar(1))
as
begin
    pacregistre = (select pacregistre from visites where visregistre = nullif(:visita, 0));
    bonregistre = 0;
    sessions = 0;
    compartit = '';
    for select l.traregistre, l.tracodi, t.tranom, l.texte, l.peca1, l.peca2, l.trvobt2, l.trvobt4, l.trvobt5, l.trvobt6,
               l.trvobt8, l.hitregistre, l.unitats, l.num_visites, l.preregistre, l.data
        -- Only the treatments ever left open are joined to their last line: the server would join every one first.
        from (select max(trvregistre) last_line from visites_tractaments
              where pacregistre = :pacregistre and bonregistre + 0 = 0 and hitregistre <> 0 group by hitregistre
              having min(tancat) = '0') h
        left join visites_tractaments l on l.trvregistre = h.last_line
        left join tractaments t on t.traregistre = l.traregistre
        where (l.tancat = '0' or :todos = 1) and (l.visregistre + 0 <> :visita or :consulta = 1)
        order by l.data, l.trvregistre
        into :traregistre, :tracodi, :tranom, :texte, :peca1, :peca2, :obt2, :obt4, :obt5, :obt6, :obt8, :hitregistre,
             :unitats, :num_visites, :preregistre, :ultima_data
    do suspend;

    for select b.traregistre, t.tracodi, t.tranom, t.tranom, 0, 0, '0', '0', '0', '0', '0', b.sessions, b.sessions_fetes, 0,
               b.bonregistre, b.sessions, b.cancelat, iif(b.pacregistre = :pacregistre, 'P', ''),
               (select coalesce(min(hitregistre), 0) from visites_tractaments where bonregistre = b.bonregistre),
               (select max(data + 0) from visites_tractaments where bonregistre = b.bonregistre)
        from (select bonregistre from tractaments_bonus where pacregistre = :pacregistre
              union select bonregistre from tractaments_bonus_comp where pacregistre = :pacregistre) mine
        left join tractaments_bonus b on b.bonregistre = mine.bonregistre
        left join tractaments t on t.traregistre = b.traregistre
        where :todos = 1 or (b.cancelat is null and b.sessions_fetes < b.sessions)
        order by b.iniciat, b.bonregistre
        into :traregistre, :tracodi, :tranom, :texte, :peca1, :peca2, :obt2, :obt4, :obt5, :obt6, :obt8, :unitats,
             :num_visites, :preregistre, :bonregistre, :sessions, :cancelat, :compartit, :hitregistre, :ultima_data
    do suspend;
end;

-- Writes afresh the visit's rows of tractaments_oberts.
create procedure genera_tractaments_oberts (pacient integer, visita integer)
as
begin
    delete from tractaments_oberts where visregistre = :visita;
    insert into tractaments_oberts (visregistre, hitregistre, bonregistre)
    select :visita, hitregistre, bonregistre from donem_tractaments_oberts(:visita, 0, 0) where pacregistre = :pacient;
end;

insert into fusio_taules (taula, regla) values ('TRACTAMENTS_BONUS_COMP', 'UNICA');
insert into fusio_taules (taula, concepte) values ('TRACTAMENTS_BONUS', 'Bonos');
